#pragma once
// The pieces of the recipe puzzle: the picture of one item (its frame, 1..123)
// with the item's name in the player's language.
//
// The level screen uses pieces three ways: as target pieces, kept out of the
// display, that hand their item's recipe over into the plant list
// `djheC::mubiarr` on the frame tick after they are armed (famen 1); as grid
// pieces, whose names it hides, which the player drags; and, as `DaojA`, as
// the slots of a recipe board with their still-missing mark `whao`.
//
// A piece's frame-tick handlers end by themselves: the names follow the
// shown frame on the first tick and the handler leaves; the hand-over check
// is waiting only while the piece is armed and leaves once it has run.
#include <string>
#include <string_view>
#include <vector>

#include "game/allmc/library_clip.h"

namespace game {

class Daoj : public allmc::LibraryClip {
 public:
  Daoj();

  // The hand-over request: 1 asks for the hand-over on the next frame tick.
  // A piece hands over at most once in its life.
  int famen() const { return famen_; }
  void setFamen(int value);

  platform::Clip& Cnname() const { return clipPart("Cnname"); }
  platform::Clip& Enname() const { return clipPart("Enname"); }
  std::string lang;        // the system language, read when the piece is made
  std::vector<int> djarr;  // the recipe as last looked up

  void shpdFrameHandler(platform::Event&);  // first tick: the names follow the frame
  void jkfun(platform::Event&);             // the hand-over, on the tick after arming
  void thisclick(platform::Event&);         // looks the recipe up, nothing more

  // True while some frame-tick handler of the piece is still registered.
  bool ticking() const;

 protected:
  explicit Daoj(std::string_view clipName);

 private:
  void lookUpRecipe();
  int famen_ = 0;
  bool handedOver_ = false;
};

// A recipe slot: a piece with the still-missing mark `whao`, hidden when made.
class DaojA : public Daoj {
 public:
  DaojA();
  platform::Clip& whao() const { return clipPart("whao"); }
};

}  // namespace game
