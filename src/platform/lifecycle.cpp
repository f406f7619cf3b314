/*
 * Passes one owner set to each part of the runtime in turn; a new kind of owned work needs its own
 * call here.
 */
#include "platform/lifecycle.h"

#include "platform/display/stage.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/timer.h"
#include "platform/tween/tween.h"

namespace platform {

void endWorkOwnedBy(const OwnerSet& owners) {
  endFrameHandlersOwnedBy(owners);
  stage().removeListenersOwnedBy(owners);
  endTimersOwnedBy(owners);
  endTweensOwnedBy(owners);
  dropTickCallsOwnedBy(owners);
}

}  // namespace platform
