/*
 * Runs a cup game as a loop through the clip's timeline. start hides the ball and sets the pace;
 * each move plays its frames, its last frame's script updates ramng and returns to frame 1, and
 * that frame's script draws the next move or opens the cups to picks. ramng alone says where the
 * ball lies, since the cups on screen go back to their own places after each move. A pick is
 * settled against ramng, then reported to the table, if the parent is one.
 */
#include "game/minigames/xzcbm.h"

#include <cmath>
#include <numbers>

#include "game/minigames/cup_clip.h"
#include "game/minigames/result_overlays.h"
#include "game/minigames/stake_table.h"
#include "game/shell/index_state.h"
#include "platform/system/random.h"
#include "platform/time/clock.h"

namespace game {

using platform::EventType;

namespace {
constexpr double kCupX[4] = {30, 195, 360, 525};
constexpr double kCupY = 500;
constexpr double kArc = 70;
constexpr int kRefill = 100;
constexpr platform::Point kWinPlace{-100, 100}, kLossPlace{0, 0};

using Handler = void (xzcbm::*)(platform::Event&);
// Entry n − 1 belongs to cup n; armCups needs the same pointer to remove a listener as it used to
// add it.
constexpr Handler kPickHandlers[4] = {&xzcbm::sels1, &xzcbm::sels2, &xzcbm::sels3, &xzcbm::sels4};

}  // namespace

// The last three moves end where they began: their cups go out and back.
const std::array<xzcbm::Move, 8> xzcbm::kMoves{{{2, 16, 1, 2},
                                                {17, 30, 3, 4},
                                                {31, 45, 2, 3},
                                                {46, 64, 1, 3},
                                                {65, 84, 2, 4},
                                                {85, 108, 0, 0},
                                                {109, 133, 0, 0},
                                                {134, 168, 0, 0}}};

std::optional<xzcbm::LevelPace> xzcbm::paceOf(int level) {
  static constexpr LevelPace kPaces[11] = {{24, 16}, {24, 16}, {36, 16}, {48, 18},  {60, 22},  {72, 35},
                                           {84, 50}, {96, 60}, {108, 80}, {200, 100}, {200, 150}};
  // No pace outside 0..10: applyPace then leaves the frame rate and csnum as they were.
  if (level < 0 || level > 10) return std::nullopt;
  return kPaces[level];
}

int xzcbm::afterMove(int ramng, const Move& move) {
  // With the move that swaps 1 and 2, a ball under 1 goes to 2 and one under 3 stays. A move with
  // 0 and 0 matches no cup, so the ball stays put.
  if (ramng == move.swapA) return move.swapB;
  if (ramng == move.swapB) return move.swapA;
  return ramng;
}

xzcbm::xzcbm() : allmc::LibraryClip("xzcbm") {
  for (int n = 1; n <= 4; ++n) {
    auto c = std::make_shared<CupClip>();
    c->setName("s" + std::to_string(n));
    c->setPosition(kCupX[n - 1], kCupY);
    addChild(c);
  }
  addFrameScript(1, [this] { atRest(); });
  // The script keeps a reference to the move, which holds because kMoves is static and outlives
  // the clip.
  for (const Move& move : kMoves) addFrameScript(move.last, [this, &move] { endMove(move); });
  gotoAndStop(1);
}

CupClip& xzcbm::cup(int n) const { return childAs<CupClip>("s" + std::to_string(n)); }

StakeTable* xzcbm::table() const { return dynamic_cast<StakeTable*>(parent()); }

// Cup 1 can answer for all four, because armCups adds and removes their listeners together.
bool xzcbm::takesPicks() { return cup(1).hasEventListener(EventType::Click, this, &xzcbm::sels1); }

void xzcbm::start() {
  applyPace();
  ramng = 1 + platform::random().intBelow(4);
  for (int n = 1; n <= 4; ++n) {
    cup(n).gotoAndStop(1);
    cup(n).mcBall().setVisible(n == ramng);
  }
  xzbegin = 1;
  cup(ramng).gotoAndPlay(CupClip::kShowStart);
}

void xzcbm::applyPace() {
  if (auto pace = paceOf(IndexState::yflevel)) {
    platform::clock().setFrameRate(pace->frameRate);
    csnum = pace->moves;
  }
}

void xzcbm::xzcb() {
  const Move& move = kMoves[static_cast<std::size_t>(platform::random().intBelow(static_cast<int>(kMoves.size())))];
  // csnum counts the moves still to be drawn: at level 0 it starts at 16, the sixteenth move
  // leaves 0, and the next rest ends the shuffle.
  --csnum;
  gotoAndPlay(move.first);
}

void xzcbm::atRest() {
  stop();
  xcl = 0;
  // Outside a shuffle, as when the constructor goes to frame 1, the clip just rests.
  if (xzbegin != 1) return;
  if (csnum > 0)
    xzcb();
  else
    endShuffle();
}

// The ball follows the swap before the clip comes back to rest, so the rest's
// script sees where it lies now.
void xzcbm::endMove(const Move& move) {
  ramng = afterMove(ramng, move);
  gotoAndStop("main");
}

void xzcbm::endShuffle() {
  xzbegin = 0;
  // This fills csnum again, but xzbegin is already 0, so no further move starts.
  applyPace();
  const StakeTable* host = table();
  if (host && host->bank().staked() >= kBigStake) {
    ramzb = 1 + platform::random().intBelow(3);
    // A ball under 2 goes to 3. From 4 it goes to 0, which equals no cup number, so any pick then
    // loses.
    if (ramzb == 3) ramng = ramng == 4 ? 0 : ramng + 1;
  }
  armCups(true);
}

void xzcbm::armCups(bool armed) {
  for (int n = 1; n <= 4; ++n) {
    if (armed)
      cup(n).addEventListener(EventType::Click, this, kPickHandlers[n - 1]);
    else
      cup(n).removeEventListener(EventType::Click, this, kPickHandlers[n - 1]);
  }
}

void xzcbm::sels1(platform::Event&) { settle(1); }
void xzcbm::sels2(platform::Event&) { settle(2); }
void xzcbm::sels3(platform::Event&) { settle(3); }
void xzcbm::sels4(platform::Event&) { settle(4); }

void xzcbm::settle(int picked) {
  StakeTable* host = table();
  CupClip& chosen = cup(picked);
  if (picked == ramng) {
    chosen.mcBall().setVisible(true);
    chosen.gotoAndPlay(CupClip::kLiftStart);
    if (host) {
      host->updengj();
      // The stake is doubled before it is cashed out, so 500 staked brings 1000 back to the bank.
      host->bank().multiplyStake(2);
      host->bank().cashOut();
    }
    showOverlay<ywin>(*this, kWinPlace);
  } else {
    // Moves change ramng and not the cups' own balls, so the ball that start made visible could
    // otherwise show under a wrong cup.
    chosen.mcBall().setVisible(false);
    chosen.gotoAndPlay(CupClip::kLiftStart);
    xcl = 1;
    if (host) {
      host->deldengj();
      host->bank().loseStake();
    }
    // Checked after the stake is gone: a player who staked the whole bank and lost has 0 here and
    // gets 100.
    if (IndexState::ndqian <= 0) {
      IndexState::ndqian = kRefill;
      if (host) StakePanel::playHint(host->mcBet().sgl());
    }
    showOverlay<lose>(*this, kLossPlace);
  }
  // The cups stop listening before newgame opens the next round, so a game settles one pick.
  armCups(false);
  if (host) host->newgame();
}

void xzcbm::cxkyg() {
  // With the ball under none there is no cup to lift, and only xcl is cleared.
  if (ramng >= 1 && ramng <= 4) {
    cup(ramng).mcBall().setVisible(true);
    cup(ramng).gotoAndPlay(CupClip::kLiftStart);
  }
  xcl = 0;
}

void xzcbm::advanceFrame() {
  platform::Clip::advanceFrame();
  // Posed after the base class has stepped, so the cups match the frame just reached.
  pose();
}

// Where the cups stand at the current frame: at rest, or on their way
// through a move. A swapped pair trade places along two arcs; the moves that
// change nothing send their cups out and back.
void xzcbm::pose() {
  // All cups start from their rest places, which undoes the previous move's offsets; only the cups
  // of the current move are then displaced.
  for (int n = 1; n <= 4; ++n) cup(n).setPosition(kCupX[n - 1], kCupY);
  int f = currentFrame();
  for (const Move& move : kMoves) {
    if (f < move.first || f > move.last) continue;
    double t = static_cast<double>(f - move.first) / (move.last - move.first);
    auto travel = [&](int a, int b, double share, double lift) {
      cup(a).setPosition(kCupX[a - 1] + (kCupX[b - 1] - kCupX[a - 1]) * share, kCupY - lift);
      cup(b).setPosition(kCupX[b - 1] + (kCupX[a - 1] - kCupX[b - 1]) * share, kCupY + lift * 0.4);
    };
    // In move 2..16, frame 9 gives t = 7/14 = 0.5 and an arc of 70: cups 1 and 2 both stand at x
    // 112.5, one at y 430 and the other at 528.
    double arc = kArc * std::sin(std::numbers::pi * t);
    if (move.swapA != 0) {
      travel(move.swapA, move.swapB, t, arc);
    } else if (move.first == 85) {
      // The share peaks at 0.5, so cups 1 and 4 meet midway at x 277.5 and turn back; the two
      // cases below peak at 1 and reach each other's places first.
      travel(1, 4, std::sin(std::numbers::pi * t) * 0.5, arc);
    } else if (move.first == 109) {
      travel(2, 3, std::sin(std::numbers::pi * t), arc);
    } else {
      travel(1, 2, std::sin(std::numbers::pi * t), arc);
      travel(3, 4, std::sin(std::numbers::pi * t), arc);
    }
  }
}

}  // namespace game
