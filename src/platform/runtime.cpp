#include "platform/runtime.h"

#include <cmath>

#include "platform/display/display_object.h"
#include "platform/remoting/connection.h"
#include "platform/sound/sound_system.h"
#include "platform/system/log.h"
#include "platform/time/clock.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/timer.h"
#include "platform/tween/tween.h"

namespace platform {

namespace {

// Answers of remote calls are handed over between ticks. On the virtual clock a
// tick first waits (in real time, up to the call time-out) for the calls in
// flight, so a headless run against a real server is deterministic.
void deliverRemoteAnswers() {
  if (!remoting::callsInFlight()) return;
  if (clock().isVirtual()) remoting::awaitAnswers(remoting::callTimeoutMs() + 1000);
  remoting::deliverAnswers();
}

}  // namespace

void runTick() {
  deliverRemoteAnswers();
  clock().advanceTick();
  stepTimers();
  pumpSoundEvents();
  stepTweens();
  stepFrameScheduler();
  DisplayObject::broadcastFrameTick();
}

void runTicks(int n) {
  for (int i = 0; i < n; ++i) runTick();
}

void runForMs(double ms) {
  if (!std::isfinite(ms) || ms <= 0) {
    if (!(ms == 0)) debugLog("runtime: run for ", ms, " ms ignored");
    return;
  }
  Clock& c = clock();
  if (!c.isVirtual()) {
    runTicks(static_cast<int>(std::ceil(ms / c.frameIntervalMs() - kTimeToleranceMs)));
    return;
  }
  // Against the clock, so a frame-rate change during the run is honoured.
  double until = c.nowMs() + ms;
  while (c.nowMs() + kTimeToleranceMs < until) runTick();
}

void resetForTest() {
  releaseObjectsKeptOffStage();
  resetTweens();
  resetTimers();
  resetFrameScheduler();
  clock().reset();
}

}  // namespace platform
