#pragma once
// A cup of the cup game (`s1` … `s4`): the cup's body over the ball
// `mcBall`. Frame 1 is the rest; frames 2 to 102 lift the cup to show the
// ball and put it down again, ending with the game's next shuffle move;
// frames 103 to 172 are the lift that ends a round, which stays up at its
// end and then asks the game for the reveal.
#include "game/allmc/library_clip.h"

namespace game {

class xzcbm;

class CupClip : public allmc::LibraryClip {
 public:
  static constexpr int kShowStart = 2, kShowEnd = 102, kLiftStart = 103, kLiftEnd = 172;

  CupClip();
  platform::Clip& mcBall() const { return clipPart("mcBall"); }
  platform::DisplayObject& body() const { return child("body"); }
  // How far the body stands above its rest at a frame (0 at rest).
  static double liftAt(int frame);

  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);

 protected:
  void advanceFrame() override;

 private:
  xzcbm* game() const;
  void pose();
};

}  // namespace game
