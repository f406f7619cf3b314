#pragma once
// The first-purchase screen: on a first run the player buys the five heroes
// of the starting team from the offer of heroes 31 to 54, each through the
// buy panel, paid from the starting gold. When the fifth is bought the
// roster, the gold and the card collection are stored together, the root is
// told (index::Lsgo) and the completion notice stays up; its confirm
// uncovers the hub. Quitting earlier leaves the first run undone.
#include <memory>
#include <string>

#include "game/league/hero_grid.h"

class ggb;
class sms;

namespace game {

class kaishi : public HeroGrid {
 public:
  static constexpr int kFirstOffer = 31;
  static constexpr int kTeamSize = 5;
  static constexpr int kShortfallGold = 15000;
  static constexpr int kQuitFadeFrames = 10;

  kaishi();

  void itemfun(platform::Event&) override;
  void quitfun(platform::Event&) override;
  void maifun(platform::Event&);    // the buy button
  void delthis(platform::Event&);   // confirm of the notice
  void shpdFrameHandler(platform::Event&);

  int nextw = 0;                    // 1 once the five heroes are bought
  std::shared_ptr<sms> Sm;          // the buy panel
  std::shared_ptr<ggb> newggb;      // the one notice box

  static std::string welcomeText();

 private:
  void upthis(const std::string& text);
  void oksm();
  bool inRoster(int heroId) const;
  void buy(const velk::Hero& hero);
  void shortfallReset();
  void complete();
};

}  // namespace game
