#pragma once
// The stake panel `mcBet` of the games played against a bank: the stake
// buttons `a1` … `a4` move 50, 500, 5000 or 50000 from the bank onto the
// stake, `a5` moves the whole bank, and `reset` cashes the stake back into
// the bank. The read-outs `txtBank` and `ddq` show the bank and the stake
// every frame; the hints `mxz` (no stake to deal with), `myq` (not enough in
// the bank) and `sgl` (the bank refilled) play once when shown. Disarmed
// stake buttons are dimmed.
//
// The bank and the stake are the owner's (the gold and its stake, or the
// cup game's own). The stake buttons change both in memory only; a cash-out
// tells the owner, which stores what it keeps.
#include <functional>
#include <string_view>

#include "game/minigames/button_row_panel.h"
#include "game/shell/gold_keeper.h"

namespace game {

class StakePanel : public ButtonRowPanel {
 public:
  static constexpr int kStakes[4] = {50, 500, 5000, 50000};

  // `bank` must outlive the panel; `cashedOut` runs after each cash-out.
  StakePanel(std::string_view clipName, StakeBank& bank, std::function<void()> cashedOut);

  void resetfun(platform::Event&);
  void onEnterFrame(platform::Event&);

  platform::Clip& mxz() const { return clipPart("mxz"); }
  platform::Clip& myq() const { return clipPart("myq"); }
  platform::Clip& sgl() const { return clipPart("sgl"); }

 protected:
  void press(int button) override;

 private:
  void stake(int amount);
  StakeBank& bank_;
  std::function<void()> cashedOut_;
};

}  // namespace game
