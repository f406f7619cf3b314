#pragma once
// The level map of the recipe puzzle: 40 stars, the first `guankashu` of
// them unlocked, and the close button `clo`, which the title screen handles.
// The levels themselves come with the mini-games.
#include "game/allmc/library_clip.h"

namespace game {

class guan : public allmc::LibraryClip {
 public:
  guan();
  void firstFramefun(platform::Event&);
  void shpdFrameHandler(platform::Event&);
  // The title screen shows the same map again after it was closed: its
  // per-frame handler comes back with it.
  void onAddedToStage() override;
  static constexpr int kLevels = 40;

 private:
  bool firstFrameDone_ = false;
};

}  // namespace game
