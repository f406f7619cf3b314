#pragma once
// The stake panel `mcBet` of the games played against a bank: the stake
// buttons `a1` … `a4` move 50, 500, 5000 or 50000 from the bank onto the
// stake, `a5` moves the whole bank, and `reset` cashes the stake back into
// the bank. The read-outs `txtBank` and `ddq` show the bank and the stake
// every frame; the hints `mxz` (no stake to deal with), `myq` (not enough in
// the bank) and `sgl` (the bank refilled) play once when shown.
//
// The stake is index::xzqs; the bank is the gold, or another number the
// owner names. The stake buttons change both in memory only; a cash-out
// tells the owner, which stores what it keeps.
#include <functional>
#include <string_view>

#include "game/allmc/library_clip.h"

namespace game {

class StakePanel : public allmc::LibraryClip {
 public:
  // `bank` must outlive the panel; `cashedOut` runs after each cash-out.
  StakePanel(std::string_view clipName, int& bank, std::function<void()> cashedOut);

  void a1fun(platform::Event&);
  void a2fun(platform::Event&);
  void a3fun(platform::Event&);
  void a4fun(platform::Event&);
  void a5fun(platform::Event&);
  void resetfun(platform::Event&);
  void onEnterFrame(platform::Event&);
  // Arms the stake buttons and shows them at full alpha; remfun disarms
  // them and dims them. Neither touches `reset`.
  void addfun();
  void remfun();

  platform::Clip& mxz() const { return clipPart("mxz"); }
  platform::Clip& myq() const { return clipPart("myq"); }
  platform::Clip& sgl() const { return clipPart("sgl"); }
  // Hides a hint clip and makes it stop and hide again whenever it comes
  // round to its first frame.
  static void prepareHint(platform::Clip& hint);
  // Shows a hint clip and plays it from its second frame, once round.
  static void playHint(platform::Clip& hint);

  static constexpr int kStakes[4] = {50, 500, 5000, 50000};

 private:
  void stake(int amount);
  int& bank_;
  std::function<void()> cashedOut_;
};

}  // namespace game
