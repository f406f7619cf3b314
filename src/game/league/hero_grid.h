#pragma once
// What the first-purchase screen and the hero gallery have in common: a grid
// of 24 hero cards (four rows of six, heroes first … first + 23) that pop in
// one after another, an info panel that slides in with the tapped hero's
// pictures, values and skill tabs, and the hero voices.
//
// Cards are named "h<ID>" so that scripts can tap them. The screen's clip
// has a child `screen` that holds the cards and a quit button `quitGameBtn`.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/allmc/library_clip.h"
#include "game/allmc/hero_voices.h"
#include "platform/tween/tween_sequence.h"

class Coins;
class sm;

namespace velk {
struct Hero;
}

namespace game {

class HeroGrid : public allmc::LibraryClip {
 public:
  static constexpr int kRows = 4;
  static constexpr int kColumns = 6;
  static constexpr double kColumnStep = 150;
  static constexpr double kRowStep = 100;
  static constexpr double kCardScale = 0.8;
  static constexpr double kPopSeconds = 0.2;
  static constexpr double kPopStartScale = 0.05;

  // Tap on a grid card.
  virtual void itemfun(platform::Event&) = 0;
  // Any tap on the info panel: "quita" closes it, a skill tab shows that
  // skill's text.
  void quitSm(platform::Event&);
  virtual void quitfun(platform::Event&) = 0;

  int heroid = 0;                                               // the grid build's counter
  std::array<std::array<std::shared_ptr<Coins>, kColumns>, kRows> eggArr;  // row, then column
  const velk::Hero* OBJxx = nullptr;                            // the record of the card tapped last
  platform::TweenSequence mytime;                               // the cards' pops, one after another

  // The card of hero `id`, or null when the grid has none.
  Coins* card(int id) const;
  static std::string cardName(int heroId);

 protected:
  // `firstHero` is the hero of the top-left card; `voices` the number of
  // hero voices the screen holds (music1 … music<voices>).
  HeroGrid(std::string_view clipName, int firstHero, std::shared_ptr<sm> panel, int voices);

  void begin();
  void allhide();
  void allclose();
  // Slides the panel in on top of the screen and wires its taps.
  void slidePanelIn();
  // Takes the panel off at once, its position sent back, its taps unwired.
  void closePanel();
  // The panel's pictures for hero `id`.
  void showPictures(int id);
  void playVoice(int id);
  bool panelOpen() const;
  const std::shared_ptr<sm>& panel() const { return panel_; }
  platform::DisplayObject& screen() const { return child("screen"); }
  platform::DisplayObject& quitGameBtn() const { return child("quitGameBtn"); }

 private:
  std::shared_ptr<sm> panel_;
  allmc::HeroVoices Music;
};

}  // namespace game
