#pragma once
// What the runtime ends when objects leave the stage: everything that those
// objects own, in every part of the runtime.
#include "platform/events/event.h"

namespace platform {

// Ends the timers, tweens, tick calls, frame handlers and stage listeners
// owned by `owners` (life tokens of the objects that left).
void endWorkOwnedBy(const OwnerSet& owners);

}  // namespace platform
