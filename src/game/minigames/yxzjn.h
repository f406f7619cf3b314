#pragma once
// The skill quiz. A hero's card stands on the right and 54 skill icons on
// the left; the player taps the hero's four icons. Each hero found adds 30 s
// to the clock and 100 gold to the prize, each miss costs 5 s, and when the
// clock runs out the prize goes into the gold and is saved. The one notice
// box starts every hero; confirming it after a time-out starts a new run.
//
// Taps on the grid while the notice is up are ignored, and every hero starts
// with no right picks counted or shown. A quiz closed while a hero is being
// played runs on out of sight and pays its prize at its time-out.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/allmc/library_clip.h"
#include "platform/sound/sound.h"
#include "platform/time/timer.h"

class Coins;
class ggb;

namespace game {

class jnku;

class yxzjn : public allmc::LibraryClip {
 public:
  static constexpr int kRows = 6;
  static constexpr int kColumns = 9;
  static constexpr int kHeroCount = 110;   // heroes that can be asked
  static constexpr int kRunSeconds = 90;
  static constexpr int kMissSeconds = 5;
  static constexpr int kFoundSeconds = 30;
  static constexpr int kPrizePerHero = 100;

  yxzjn();

  void upthisA(ggb& box, std::optional<std::string> text = std::nullopt);
  void delthisA(platform::Event&);
  void begin();
  void creatmn();
  void ramfind();
  void jncreat();
  void shpdFrameHandler(platform::Event&);
  void addjn();
  void jnclick(platform::Event&);
  void timafun(platform::Event&);
  void jtsbcg(platform::Event&);
  void win();
  void clofun(platform::Event&);

  // The cell of the grid at row r, column c, named `jnsz_r_c`.
  static std::string cellName(int row, int column);
  // True while the notice box stands on the quiz.
  bool noticeUp() const;
  // True when `frame` is one of the asked hero's four skill icons.
  bool isAskedIcon(int frame) const;

  int ramyx = 1;
  int ramXwz = 0, ramYwz = 0;
  int jianshu = 0;
  int timeCount = kRunSeconds;
  int sble = 0;
  int zqshu = 0;
  int cgle = 0;
  int cgcs = 0;
  std::shared_ptr<platform::Clip> jnwt;
  std::array<std::array<int, kColumns>, kRows> jndt{};
  std::array<std::array<std::shared_ptr<jnku>, kColumns>, kRows> jnsz{};
  std::vector<int> wyshu;
  std::shared_ptr<ggb> newggbgb;
  platform::TimerPtr tima;
  std::shared_ptr<Coins> newYx;
  std::shared_ptr<jnku> JNA, JNB, JNC, JND;

 private:
  void clearGrid();
  void timeOut();
  void heroFound();
  void lightMissedIcons();
  void stopClock();
  void removePickDisplays(int count);
  jnku& pickDisplay(int count) const;
  bool playingHero() const;

  platform::Sound chenggong{"chenggong"};
  platform::Sound shibai{"shibai"};
};

}  // namespace game
