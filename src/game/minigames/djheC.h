#pragma once
// One level of the recipe puzzle. Three target items, each on a recipe board
// whose slots show its components; above them the item grid, among whose
// pieces the components are planted. The player drags grid pieces onto the
// slots: the right item stays and fills the slot, any other is sent back.
// Three full boards before the clock runs out win the level (and unlock the
// next one when it was the highest); a clock at 0 loses it; `clo` leaves at
// any time without storing anything. The level map makes a new level screen
// for every attempt and the screen removes itself when it closes.
//
// Grid pieces are named piece_R_C (row R and column C from 0).
#include <memory>
#include <string>
#include <vector>

#include "game/allmc/library_clip.h"
#include "game/minigames/Daoj.h"
#include "game/minigames/hecheng.h"
#include "platform/sound/sound.h"
#include "platform/time/timer.h"

namespace game {

class WinAdda;

class djheC : public allmc::LibraryClip {
 public:
  djheC();

  // The plant list: the components of the open level's three targets.
  static std::vector<int> mubiarr;
  static constexpr int kFilled = 200;  // a slot-list entry once the slot is filled
  static constexpr int kBoards = 3;

  std::string lang;   // read on the first frame
  std::string langa;  // read when made
  platform::TimerPtr timb;  // 1000 ms after the first frame: the rules box
  platform::TimerPtr tima;  // the clock, every 1000 ms
  double mb_x = 0, mb_y = 0;  // where the held piece stood
  int wanc1 = 0, wanc2 = 0, wanc3 = 0;
  std::shared_ptr<platform::Clip> jnwt;  // the grid container
  std::vector<int> arr;                  // the target pool
  std::vector<int> sjbjarr;              // the grid's pictures by cell
  std::vector<std::shared_ptr<Daoj>> mbsz;  // the target pieces, never shown
  std::vector<int> djarrls;
  std::vector<int> zsarr1, zsarr2, zsarr3;  // slot lists of boards 1..3
  std::shared_ptr<hecheng> djmb1, djmb2, djmb3;
  platform::Sound cgsoundA{"cgsound"};
  platform::Sound shibaiA{"shibai"};

  void creatmb();
  void jncreat();
  void pdarr(int target, double x, std::vector<int>& slots, int board);
  void sjdjadd();
  void addxz();
  void timbfun(platform::Event&);
  void jl();
  void beginA(platform::Event&);
  void timafun(platform::Event&);
  void jtsbcg(platform::Event&);
  void fl_TouchBeginHandler(platform::Event&);
  void fl_TouchEndHandler(platform::Event&);
  void guoguan(platform::Event&);
  void dxbafun(platform::Event&);
  void mbclick(platform::Event&);

  void firstFramefun(platform::Event&);
  void gridTimerfun(platform::Event&);
  void dropTestfun(platform::Event&);  // each frame tick while a piece is held

  hecheng& board(int b) const;               // 1..3
  std::vector<int>& slotList(int b);         // zsarr1..3
  Daoj* held() const { return held_.get(); }
  bool closed() const { return closed_; }

 private:
  void dropOnSlot(int b, int k);
  void sendBack();
  void endHold();
  void stopRunning();
  void showBox(const std::string& message, void (djheC::*onClose)(platform::Event&));
  void close();

  platform::TimerPtr gridTimer_;
  std::shared_ptr<Daoj> held_;
  bool closed_ = false;
};

}  // namespace game
