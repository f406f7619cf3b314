#pragma once
// The spinner game's panel `mcBet`: the level buttons `a1` … `a5` choose the
// level (index::xyflevel) and set the game's stake to 100, moving no gold;
// `txtBank` shows the gold and `ddq` the fixed stake every frame; `reset`
// puts the stake back to 100. The hints: `mxz` (no level chosen), `sgl` (the
// gold refilled after a loss) and `myq`, which nothing shows.
#include "game/allmc/library_clip.h"

namespace game {

class SpinnerPanel : public allmc::LibraryClip {
 public:
  static constexpr int kStake = 100;

  // `stake` is the game's own stake; it must outlive the panel.
  explicit SpinnerPanel(int& stake);

  void a1fun(platform::Event&);
  void a2fun(platform::Event&);
  void a3fun(platform::Event&);
  void a4fun(platform::Event&);
  void a5fun(platform::Event&);
  void resetfun(platform::Event&);
  void onEnterFrame(platform::Event&);
  // Arm and disarm the level buttons; their look stays as it is.
  void addfun();
  void remfun();

  platform::Clip& mxz() const { return clipPart("mxz"); }
  platform::Clip& sgl() const { return clipPart("sgl"); }
  platform::Clip& myq() const { return clipPart("myq"); }

 private:
  void chooseLevel(int level);
  int& stake_;
};

}  // namespace game
