#pragma once
// The league hub. Built once with the root and kept for the run; nothing on
// it answers until creat() has set it up from the roster and owned items.
//
// This first form of the hub does what the rest of the game relies on: its
// hero button opens the skill quiz, creat() lays out the team and wires the
// round button, and each frame it books a battle result handed over in
// index::pdsy. The standings, rewards, shop and exchange come with the
// league screens.
#include <memory>
#include <vector>

#include "game/allmc/library_clip.h"

class Coins;

namespace game {

class lianshai : public allmc::LibraryClip {
 public:
  lianshai();
  void creat();
  void shpdFrameHandler(platform::Event&);
  void btnHerofun(platform::Event&);
  void Beginfun(platform::Event&);

  bool created() const { return created_; }
  int bookedResults() const { return booked_; }

 private:
  void showTeam();
  void showGold();
  std::vector<std::shared_ptr<Coins>> teamCards_;
  bool created_ = false;
  int booked_ = 0;
};

}  // namespace game
