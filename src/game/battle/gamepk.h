#pragma once
// The quick match for two players on one device. This first form draws the
// two rows of five heroes from 1 to 25 and lets the players leave with the
// quit button, which restores heroes 1 to 30 of the table; the battle itself
// comes with the quick-match screen.
#include <memory>
#include <vector>

#include "game/allmc/library_clip.h"

class Coins;

namespace game {

class gamepk : public allmc::LibraryClip {
 public:
  gamepk();
  void quitfun(platform::Event&);
  std::vector<int> myIds, youIds;

 private:
  std::vector<std::shared_ptr<Coins>> cards_;
};

}  // namespace game
