#pragma once
// The spinner: a wheel `ypa` that grows in and cycles through its frames
// until a tap stops it. A tap on the spinner also shrinks the wheel away
// from 2 s on and takes the spinner off 3 s after the tap.
//
// The wheel grows to five times its size; the spinner itself stands at a
// fifth of its size, so the wheel's picture shows at the size it was drawn.
#include "game/allmc/library_clip.h"
#include "platform/time/timer.h"

namespace game {

class yule : public allmc::LibraryClip {
 public:
  yule();
  platform::Clip& ypa() const { return clipPart("ypa"); }
  platform::Timer& timb() const { return *timb_; }

  void fun(platform::Event&);
  void ypclick(platform::Event&);
  void dela(platform::Event&);

 private:
  platform::TimerPtr timb_;
};

}  // namespace game
