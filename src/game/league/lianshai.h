#pragma once
// The league hub: the screen from which the player runs the league career.
// It shows the team, the first twelve owned items, the standings of the tier
// and the gold, and its buttons open the round popup (and from it the league
// battles), the card album, the skill quiz, the card stake game, the online
// ladder, the item shop and the hero exchange.
//
// There is one hub for the whole run, built with the root. Only the hero
// button answers until creat() has set the hub up from the roster and the
// owned items; from then on every frame books a battle result handed over in
// index::pdsy (lianshai_booking.cpp). The hero panel and the exchange are in
// lianshai_heroes.cpp; the shop and item use in hub_items.h.
//
// Script names: the item slots `slot1` … `slot12`, the team cards `team1` …
// `team5`, the cards laid over them while a hero is being chosen `pick1` …
// `pick5`, and the exchange's offered card `newhero`.
#include <memory>
#include <string>
#include <vector>

#include "game/allmc/coins.h"
#include "game/allmc/library_clip.h"
#include "game/league/season.h"
#include "game/velk/hero.h"
#include "game/league/league_store.h"

namespace platform {
class Random;
}

class ggb;
class ggbgb;
class ggbsel;
class sm;

namespace game {

class HubItems;
class lspm;

class lianshai : public allmc::LibraryClip {
 public:
  static constexpr int kSlots = 12;
  static constexpr int kExchangePrice = 2000;

  lianshai();
  ~lianshai() override;

  // The set-up: wires the buttons, lays the item slots and team cards (in
  // place of earlier ones), pops the welcome notice and registers the
  // per-frame handler (once).
  void creat();

  // --- buttons --------------------------------------------------------------------
  void llkfun(platform::Event&);      // btnHero: the skill quiz
  void Kpfun(platform::Event&);       // Kpsc: the card album
  void Fubengfun(platform::Event&);   // Fubeng: the card stake game
  void webfun(platform::Event&);      // WEBGAME: the ladder, from tier 2 on
  void Beginfun(platform::Event&);    // Begin: the round popup
  void jhHerofun(platform::Event&);   // jhHero: the exchange offer
  void gmDJfun(platform::Event&);     // goumaiDJ: the item shop (HubItems)
  void itemafun(platform::Event&);    // an item slot (HubItems)

  // --- notices and the round popup --------------------------------------------------
  // Pops the hub notice in with `text`; its confirm only closes it.
  void notice(const std::string& text);
  void upthis(ggb& box);
  void delthis(platform::Event&);
  void upthissel(ggbsel& box);
  void delthiss(platform::Event&);    // the round popup's first button: automatic battle
  void delthisren(platform::Event&);  // its second button: manual battle

  // --- booking (lianshai_booking.cpp) ------------------------------------------------
  void shpdFrameHandler(platform::Event&);

  // --- hero panel and exchange (lianshai_heroes.cpp) ---------------------------------
  void itemfun(platform::Event&);     // a team card or the offered card: the hero panel
  void quitSm(platform::Event&);      // any tap on the hero panel
  void allclose();                    // hides the skill tabs' highlights
  void upthisA(ggbgb& box, const std::string& text);
  void delthisA(platform::Event&);    // the exchange box's confirm
  void itembbfun(platform::Event&);   // a pick card of the exchange
  // The heroes an exchange may offer: 1 to 110 without the team's, in order.
  static std::vector<int> exchangeCandidates(const std::vector<velk::Hero>& team);
  // One of them, each equally likely.
  static int drawOffer(const std::vector<velk::Hero>& team, platform::Random& random);

  // --- what the item shop and item use drive ------------------------------------------
  // Lays the twelve item slots anew from the owned items, in place of the
  // old ones; they answer taps unless a choice of hero is under way.
  void layItemSlots();
  // The slots and the shop, exchange and round buttons stop or start
  // answering taps (a choice of hero is under way or has ended).
  void lockForChoice(bool locked);
  bool lockedForChoice() const { return lockedForChoice_; }
  // Five cards laid exactly over the team cards, each wired to `fn`.
  template <class Owner>
  void layPickCards(Owner* owner, void (Owner::*fn)(platform::Event&)) {
    removePickCards();
    for (std::size_t i = 0; i < eggArr.size(); ++i) {
      auto card = makeTeamCard(i, "pick");
      card->addEventListener(platform::EventType::Tap, owner, fn);
      addChild(card);
      eggArrX.push_back(card);
    }
  }
  void removePickCards();
  void allshow();  // shows the `seld` mark of every pick card
  void allhide();  // hides the `seld` mark of every team card
  // Position 0..11 of a slot clip, or −1.
  int slotIndexOf(const platform::DisplayObject* slot) const;
  // Position 0..4 of a pick card, or −1.
  int pickIndexOf(const platform::DisplayObject* card) const;

  // --- fields -----------------------------------------------------------------------
  int bsks = 0;        // 1 from a press of Begin until a battle is opened
  int bjf = 0;         // this round's opponent: its place 0..6 in the tier's team list
  int fubengint = 0;   // chooses the exchange confirm; only ever 0

  std::shared_ptr<ggb> newggb;         // the hub notice, shared by all its notices
  std::shared_ptr<ggbsel> newggsel;    // the round popup
  std::shared_ptr<ggbgb> newggbgb;     // the exchange box
  std::shared_ptr<sm> Sm;              // the hero panel
  std::shared_ptr<Coins> newhero;      // the exchange's offered card
  std::shared_ptr<platform::DisplayObject> webA;  // the ladder screen, built with the hub
  velk::Hero OBJpush;                  // the offered hero's record
  std::vector<std::shared_ptr<platform::Clip>> eggArrs;  // the item slots
  std::vector<std::shared_ptr<Coins>> eggArr;            // the team cards
  std::vector<std::shared_ptr<Coins>> eggArrX;           // the pick cards of a choice

  lspm& lsjf() const;
  platform::TextField& jqian() const { return textPart("jqian"); }
  HubItems& items() const { return *items_; }
  bool created() const { return created_; }

 private:
  void placeStandings();
  void wireButtons();
  void layTeamCards();
  std::shared_ptr<Coins> makeTeamCard(std::size_t position, const std::string& namePrefix) const;
  void showReadouts();
  void writeTierLabel();
  template <class Battle>
  void openPendingBattle();

  // Booking.
  void bookResult(bool won);
  // Ends the season on the points after its last result; answers what to store.
  StoreWrites endSeason(const league::Points& points);

  // Exchange.
  void offerExchange();
  const velk::Hero* heroOfCard(const Coins& card) const;

  std::unique_ptr<HubItems> items_;
  bool created_ = false;
  bool lockedForChoice_ = false;
  bool exchangeOffered_ = false;
  velk::Hero shownHero_;  // the record the hero panel shows
};

}  // namespace game
