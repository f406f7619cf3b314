#pragma once
// One-shot calls counted in frame ticks. Ticks are numbered from the call:
// the tick during which (or after which, between ticks) callAfterTicks is
// called is tick 0, the next frame tick is tick 1, and the call runs on tick
// n, when the frame loop reaches stepFrameScheduler(). Calls due on the same
// tick run in the order in which they were made.
#include <functional>
#include <memory>

#include "platform/events/event.h"

namespace platform {

// Runs fn on the n-th frame tick from now, unless `life` has expired by then
// (an empty `life` always runs). n below 1 is taken as 1: the call never
// runs inside the code that makes it.
void callAfterTicks(int n, std::weak_ptr<const void> life, std::function<void()> fn);

// Frame loop: runs the calls due on the current tick.
void stepFrameScheduler();
// Drops every pending call (tests).
void resetFrameScheduler();
// Drops the pending calls made for one of `owners` (the runtime, when
// objects leave the stage).
void dropTickCallsOwnedBy(const OwnerSet& owners);

}  // namespace platform
