#pragma once
// The spinner stake game. The player picks a level on the panel and starts
// a spin; a spinner grows in whose wheel cycles the faster the higher the
// level, and a tap stops it. The stopped frame decides: six winning frames
// pay 100 × (level + 1), two big-win frames twice that, and every other
// frame costs 100 gold. Gold at or below 0 after a loss is refilled to 100.
// The game plays its own looping music while it is open.
//
// The game keeps a stake of its own (always 100 when a spin is settled),
// so it never touches the card stake game's stake; it opens on the gold the
// league load gives (IndexState::readGoldForAGame); it stores the gold after
// every spin; and closing it puts the display frame rate back to what it was
// when the game opened. The level buttons answer only until the first spin
// of a visit.
#include <memory>

#include "game/allmc/library_clip.h"
#include "platform/sound/sound.h"

namespace game {

class SpinnerPanel;

class ysxin : public allmc::LibraryClip {
 public:
  enum class Outcome { Loss, Win, BigWin };
  // What a wheel stopped at `frame` means.
  static Outcome outcomeAt(int frame);
  // The change of the gold for a spin stopped at `frame` at `level`.
  static int payout(int frame, int level, int stake);

  ysxin();

  void beginfun(platform::Event&);
  void newgame();
  void jgcx(platform::Event&);
  void replayhandler(platform::Event&);
  void clofun(platform::Event&);
  void jjfun();

  SpinnerPanel& mcBet() const { return *mcBet_; }

  int spinStake = 0;  // this game's stake: the bet of a spin, 100 or 0
  platform::Sound suiss{"music_ingame"};
  std::shared_ptr<platform::SoundChannel> suitd;

  static constexpr platform::Point kSpinnerPlace{500, 280};
  static constexpr int kWheelStops = 50;

 protected:
  void onRemovedFromStage() override;

 private:
  void playMusic();
  void leave();
  std::shared_ptr<SpinnerPanel> mcBet_;
  double openingFrameRate_;
};

}  // namespace game
