#pragma once
// The league hub. Built once with the root and kept for the run; nothing on
// it answers until creat() has set it up from the roster and owned items.
//
// This first form of the hub does what the rest of the game relies on: its
// hero button opens the skill quiz, creat() lays out the team and wires the
// round button, whose popup names the round's opponent and opens the
// automatic or the manual battle, and each frame it books a battle result
// handed over in index::pdsy. The standings, rewards, shop and exchange come
// with the league screens.
#include <memory>
#include <vector>

#include "game/allmc/library_clip.h"

class Coins;
class ggbsel;

namespace game {

class lianshai : public allmc::LibraryClip {
 public:
  lianshai();
  void creat();
  void shpdFrameHandler(platform::Event&);
  void btnHerofun(platform::Event&);
  void Beginfun(platform::Event&);
  void delthiss(platform::Event&);    // the round popup's first button: automatic battle
  void delthisren(platform::Event&);  // its second button: manual battle

  std::shared_ptr<ggbsel> newggsel;   // the round popup
  int bsks = 0;                       // 1 from a press of Begin until a battle is opened
  int bjf = 0;                        // this round's opponent: its place in the tier's team list

  bool created() const { return created_; }
  int bookedResults() const { return booked_; }

 private:
  void showTeam();
  void showGold();
  template <class Battle>
  void openPendingBattle();
  std::vector<std::shared_ptr<Coins>> teamCards_;
  bool created_ = false;
  int booked_ = 0;
};

}  // namespace game
