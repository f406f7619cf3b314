#pragma once
// The item shop and item use of the league hub. The hub builds one with
// itself and forwards to it the taps of its shop button `goumaiDJ` and of
// its item slots.
//
// The shop sells the twelve items of the item table for gold; a bought item
// joins the owned items. An owned item is used from its slot: the use button
// of the owned-item panel lays pick cards over the team cards, and the hero
// tapped takes the item for good (item_effects.h). While the choice is under
// way the hub's slots and its shop, exchange and round buttons are locked;
// the choice ends with a use or with the cancel button `cancelPick`. A
// purchase and a use are each stored in one commit.
#include <memory>
#include <string>

#include "platform/display/clip.h"
#include "platform/events/event.h"

class gmdj;
class djsm;
class djsma;

namespace velk {
struct Item;
}

namespace game {

class lianshai;

class HubItems {
 public:
  explicit HubItems(lianshai& hub);
  ~HubItems();

  void gmDJfun(platform::Event&);     // the shop button: opens the shop
  void gmDJsel(platform::Event&);     // a tap on the shop: an item's panel, or close
  void quitDjsmA(platform::Event&);   // any tap on the shop-item panel
  void Djgmqdfun(platform::Event&);   // its buy button
  void itemafun(platform::Event&);    // an item slot; the slot is e.currentTarget
  void quitDjsm(platform::Event&);    // any tap on the owned-item panel
  void Djgjmbfun(platform::Event&);   // its use button: the choice of a hero
  void itemxfun(platform::Event&);    // a pick card: the item goes to that hero
  void cancelfun(platform::Event&);   // the cancel button of the choice
  // An exchange has started: the owned-item panel stops answering until the
  // next slot tap.
  void closeItemPanel();

  std::shared_ptr<gmdj> gmDJmb;          // the shop
  std::shared_ptr<djsma> DjsmA;          // the shop-item panel
  std::shared_ptr<djsm> Djsm;            // the owned-item panel
  std::shared_ptr<platform::Clip> cancelPick;  // ends a choice without a use
  int remDJ = 0;   // position 0..11 of the slot tapped last
  int djID = 0;    // the item that slot showed
  int ramcc = 0;   // the random part of the last use
  bool choosing() const { return choosing_; }

  static constexpr double kCancelX = 42, kCancelY = 336;

 private:
  void closeShop();
  void closeShopItem();
  void endChoice();
  bool anyHeroCanTake(int itemId) const;
  const velk::Item* chosenItem() const;  // the owned item of the last slot tap, if it still is

  lianshai& hub_;
  const velk::Item* shopItem_ = nullptr;  // the item the shop-item panel shows
  bool choosing_ = false;
};

}  // namespace game
