#pragma once
// The cup game. A ball lies under one of four cups; the cups are shuffled by
// a series of moves whose number and speed rise with the level
// index::yflevel; the player then taps the cup that should hold the ball. A
// right pick doubles the stake into the bank index::ndqian, a wrong pick
// loses it and the right cup is lifted to show the ball. At stakes of 50000
// or more the ball moves on by one cup after the shuffle, unseen, one time
// in three (from cup 4 to none).
//
// The game is a child of a StakeTable (the cup table), whose panel places
// the stake on the table's bank and whose updengj, deldengj and newgame it
// calls after a pick.
// Its timeline: frame 1 (labelled "main") is the rest, to which every move
// returns; frames 2 to 168 hold eight move animations, five of which swap
// two cups and three of which only look like it.
#include <array>
#include <optional>

#include "game/allmc/library_clip.h"

namespace game {

class CupClip;
class StakeTable;

class xzcbm : public allmc::LibraryClip {
 public:
  struct Move {
    int first, last;      // the animation's frames; the last one's script ends it
    int swapA, swapB;     // the cups whose contents change places; 0 for none
  };
  static const std::array<Move, 8> kMoves;
  struct LevelPace {
    double frameRate;
    int moves;
  };
  // The display frame rate and shuffle length of a level 0..10.
  static std::optional<LevelPace> paceOf(int level);
  // Where the ball lies after a move (0: under none).
  static int afterMove(int ramng, const Move& move);
  static constexpr int kBigStake = 50000;

  xzcbm();

  // Starts a game: the ball under a random cup, which lifts to show it and
  // then sets the shuffle going; the level gives its pace.
  void start();
  // One move of the shuffle, drawn at random.
  void xzcb();
  void cxkyg();
  void sels1(platform::Event&);
  void sels2(platform::Event&);
  void sels3(platform::Event&);
  void sels4(platform::Event&);

  CupClip& cup(int n) const;
  bool takesPicks();

  int ramng = 0;
  int xzbegin = 0;
  int csnum = 0;
  int xcl = 0;
  int ramzb = 0;

 protected:
  void advanceFrame() override;

 private:
  void atRest();
  void endMove(const Move& move);
  void endShuffle();
  void applyPace();
  void armCups(bool armed);
  void settle(int picked);
  StakeTable* table() const;
  void pose();
};

}  // namespace game
