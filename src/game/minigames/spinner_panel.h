#pragma once
// The spinner game's panel `mcBet`: the level buttons `a1` … `a5` choose the
// level (index::xyflevel) and set the game's stake to 100, moving no gold;
// `txtBank` shows the gold and `ddq` the fixed stake every frame; `reset`
// puts the stake back to 100. The hints: `mxz` (no level chosen), `sgl` (the
// gold refilled after a loss) and `myq`, which nothing shows. Arming and
// disarming leave the buttons' look alone.
#include "game/minigames/button_row_panel.h"

namespace game {

class SpinnerPanel : public ButtonRowPanel {
 public:
  static constexpr int kStake = 100;

  // `stake` is the game's own stake; it must outlive the panel.
  explicit SpinnerPanel(int& stake);

  void resetfun(platform::Event&);
  void onEnterFrame(platform::Event&);

  platform::Clip& mxz() const { return clipPart("mxz"); }
  platform::Clip& sgl() const { return clipPart("sgl"); }
  platform::Clip& myq() const { return clipPart("myq"); }

 protected:
  void press(int level) override;

 private:
  int& stake_;
};

}  // namespace game
