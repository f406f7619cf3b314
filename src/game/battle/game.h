#pragma once
// The automatic league battle: both rows are played by the random chooser.
// The player starts the battle, picks the tactics bonuses and watches; any
// card may be tapped at any time to view its hero in the panel, which never
// offers the use button. The screen asks for an interstitial advert when it
// is built and shows it, if one has arrived, when the player leaves.
//
// Outside namespace game the class reads `game::game`.
#include <optional>

#include "game/battle/battle_screen.h"

namespace game {

class game : public BattleScreen {
 public:
  static constexpr double kResolveMs = 3500;  // `mytmover` and `tmover`
  static constexpr double kFlightDelaySeconds = 2;

  game();

  // The chooser's last moves. Only the round start writes them; a tap that
  // opens a hero panel never does, so a skill on its way keeps its caster.
  battle::CardRef OBJls, OBJai;      // the casters
  int myAiramfan = 0, Airamfan = 0;  // their slots 1..4
  int myAirammb = 0, Airammb = 0;    // their target positions

  void preloadInterstitialAd();
  void showPendingInterstitial();

  // --- the core-hero pick: built, reached by nothing in play -------------------
  int myhxyx = 10, youhxyx = 10;  // card positions of the two core heroes
  void addClickqdhx();
  void clickhxfun(platform::Event&);
  void qdhxyx(platform::Event&);
  void hxyxdd(platform::Event&);
  void removeClickhx();

 protected:
  // A screen with this game's play on other art and rules; the caller runs creat().
  game(std::string_view clipName, battle::BattleRules rules);
  void ckjx() override;
  void myAi() override;
  void beforeLeaving() override { showPendingInterstitial(); }

 private:
  void noteChoice(const battle::Cast& cast);
};

}  // namespace game
