#pragma once
// The win and loss pictures of the games of chance. The game adds one as its
// own child where it likes; each takes itself away 1000 ms after it was
// made, whatever the game does meanwhile.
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

}  // namespace game
