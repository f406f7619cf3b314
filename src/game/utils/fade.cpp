/*
 * Both fades swap the screen for a snapshot through standIn, schedule an end step and tween the
 * snapshot's colour offset. The scheduled callback captures the StandIn by value, so the snapshot
 * lives until the end step has used it.
 */
#include "game/utils/fade.h"

#include "platform/system/log.h"
#include "platform/time/frame_scheduler.h"
#include "platform/tween/tween.h"

namespace {

constexpr std::uint32_t kOpaque = 0xff000000;

platform::ColourOffset uniformOffset(double v) { return {v, v, v}; }

}  // namespace

Fade::StandIn Fade::standIn(platform::DisplayObject& screen, int& frames, const char* what) {
  // frames is a reference, so the raised value also reaches the caller's tween and end tick: 0
  // becomes 1, and the end step is set for tick 2.
  if (frames < 1) {
    platform::debugLog("Fade.", what, ": ", frames, " frames taken as 1");
    frames = 1;
  }
  platform::DisplayObject* container = screen.parent();
  if (!container) {
    platform::debugLog("Fade.", what, ": '", screen.name(), "' is in no container; nothing to fade");
    return {};
  }
  // The snapshot is made while the screen is still in its container, then takes its place there.
  StandIn s{std::make_shared<platform::Snapshot>(screen, 1024, 768, kOpaque | BG_COLOR), screen.self()};
  container->holdOutChild(screen, s.snapshot);
  return s;
}

std::shared_ptr<platform::Snapshot> Fade::fadeIn(platform::DisplayObject& screen, int frames, int delay) {
  StandIn s = standIn(screen, frames, "fadeIn");
  if (!s.snapshot) return nullptr;
  // Set before the tween starts, so the picture is already black while a delay runs.
  s.snapshot->setColourOffset(uniformOffset(MINIMUM));
  platform::callAfterTicks(frames + 1, {}, [s] { endFadeIn(s.snapshot, s.screen); });
  platform::colourTweenTicks(*s.snapshot, frames, uniformOffset(0), delay);
  return s.snapshot;
}

void Fade::fadeOut(platform::DisplayObject& screen, int frames, int delay) {
  StandIn s = standIn(screen, frames, "fadeOut");
  if (!s.snapshot) return;
  platform::callAfterTicks(frames + 1, {}, [s] { endFadeOut(s.snapshot, s.screen); });
  platform::colourTweenTicks(*s.snapshot, frames, uniformOffset(MINIMUM), delay);
}

void Fade::endFadeIn(const std::shared_ptr<platform::Snapshot>& snapshot, const platform::DisplayPtr& screen) {
  platform::DisplayObject* container = snapshot->parent();
  if (!container || !container->putBackHeld(*snapshot)) {
    platform::debugLog("Fade.endFadeIn: the snapshot of '", screen->name(),
                       "' was taken away before its end; the screen stays out");
  }
  // Reached whether or not the screen could be put back, so the snapshot is released either way.
  snapshot->release();
}

void Fade::endFadeOut(const std::shared_ptr<platform::Snapshot>& snapshot, const platform::DisplayPtr&) {
  snapshot->removeFromParent();
  snapshot->release();
}
