#pragma once
// Fading a screen in from black or out to black. For the few ticks of a fade
// a still picture of the screen (a 1024 × 768 snapshot) stands in the
// screen's place in its container, and its colour offsets carry it between
// black and full colour in a straight line, one step a tick. A fade-in puts
// the live screen back on the tick after the last step; a fade-out takes the
// picture away then and leaves the screen detached: it has left the stage,
// and what it owns ends then.
//
// Tick k is the k-th frame tick after the call. While a screen fades in it is
// out of the tree, so it takes no taps, but it has not left the stage: its
// own frame handlers and timers go on running.
#include <cstdint>
#include <memory>

#include "platform/display/display_object.h"
#include "platform/display/snapshot.h"

class Fade {
 public:
  // The snapshot's fill (black) and the colour offset that shows it black.
  static constexpr std::uint32_t BG_COLOR = 0x000000;
  static constexpr double MINIMUM = -255;

  // Fades `screen` (a child of some container) in over `frames` ticks, the
  // colour change starting after `delay` ticks; the live screen is back on
  // tick frames + 1. Answers the snapshot (null when the screen has no
  // container: nothing is faded).
  static std::shared_ptr<platform::Snapshot> fadeIn(platform::DisplayObject& screen, int frames, int delay = 0);
  // Fades `screen` out over `frames` ticks; on tick frames + 1 the snapshot
  // goes and the screen stays detached.
  static void fadeOut(platform::DisplayObject& screen, int frames, int delay = 0);

 private:
  struct StandIn {
    std::shared_ptr<platform::Snapshot> snapshot;
    platform::DisplayPtr screen;
  };
  // Puts a snapshot of the screen in its place; empty when it has no container.
  static StandIn standIn(platform::DisplayObject& screen, int& frames, const char* what);
  static void endFadeIn(const std::shared_ptr<platform::Snapshot>& snapshot, const platform::DisplayPtr& screen);
  static void endFadeOut(const std::shared_ptr<platform::Snapshot>& snapshot, const platform::DisplayPtr& screen);
};
