#pragma once
// The win and loss pictures of the games of chance. The game adds one as its
// own child where it likes; each takes itself away 1000 ms after it was
// made, whatever the game does meanwhile.
#include <memory>
#include <string_view>

#include "game/allmc/library_clip.h"
#include "platform/time/timer.h"

namespace game {

class ResultOverlay : public allmc::LibraryClip {
 public:
  void dela(platform::Event&);
  platform::Timer& timb() const { return *timb_; }

 protected:
  explicit ResultOverlay(std::string_view clipName);

 private:
  platform::TimerPtr timb_;
};

class ywin : public ResultOverlay {
 public:
  ywin() : ResultOverlay("ywin") {}
};

class lose : public ResultOverlay {
 public:
  lose() : ResultOverlay("lose") {}
};

// Adds a new overlay of the kind to `game`, as its topmost child, at `at`.
template <class Overlay>
void showOverlay(platform::DisplayObject& game, platform::Point at) {
  auto overlay = std::make_shared<Overlay>();
  overlay->setPosition(at.x, at.y);
  game.addChild(overlay);
}

}  // namespace game
