#pragma once
// The item shop and item use of the league hub. The hub builds one with
// itself and forwards to it the taps of its shop button `goumaiDJ` and of
// its item slots; while a choice of hero is under way the hub has locked the
// slots and the shop, exchange and round buttons (lianshai::lockForChoice).
//
// What the hub offers for this: the item slots (lianshai::eggArrs, laid anew
// by layItemSlots), the team cards (eggArr), pick cards over them
// (layPickCards, removePickCards, allshow, allhide) and the hub notice
// (notice).
#include "platform/events/event.h"

namespace game {

class lianshai;

class HubItems {
 public:
  explicit HubItems(lianshai& hub);

  // The shop button.
  void gmDJfun(platform::Event&);
  // A tap on an item slot; the slot is e.currentTarget.
  void itemafun(platform::Event&);
  // An exchange has started: the owned-item panel stops answering until the
  // next slot tap.
  void closeItemPanel();

 private:
  lianshai& hub_;
};

}  // namespace game
