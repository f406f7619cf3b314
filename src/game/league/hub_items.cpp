/*
 * Handles the item shop and the use of owned items on behalf of the hub screen. Buying goes from
 * the shop panel to an item panel to Djgmqdfun, which takes the gold, stores the item and saves.
 * Using goes from an item slot to a panel to Djgjmbfun, which locks the hub and lays out the hero
 * cards; itemxfun then applies the item to the tapped hero. choosing_ is true from that lock until
 * endChoice, the common exit of a successful use and a cancel.
 */
#include "game/league/hub_items.h"

#include <algorithm>

#include "art/library.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/motions.h"
#include "game/allmc/panel_fill.h"
#include "game/allmc/picture_frames.h"
#include "game/allmc/shop_panel.h"
#include "game/league/item_effects.h"
#include "game/league/lianshai.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "game/utils/doudong.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace game {

using platform::EventType;

namespace {
constexpr const char* kBought =
    "购买成功，你可以现在使用这个道具，永久增加英雄卡牌的能力，如果使用以后，交换掉这个英雄的话，道具不能归还，请谨慎使用．";
constexpr const char* kTooDear = "购买失败，金钱不足．";
constexpr const char* kNoUsesLeft = "此英雄可加强次数已经为0，不能再加强了";
constexpr const char* kNoSpellPower = "此英雄没有法术强度，不能使用这个道具";
constexpr const char* kNobodyCanTake = "你的英雄都不能再使用这个道具了，道具已为你保留．";

// The clip names gmDJsel accepts as shop icons; taps on clips with other names, apart from
// "quita", are ignored.
const char* const kShopIcons[gmdj::kIcons] = {"dj1", "dj2", "dj3", "dj4", "dj5", "dj6",
                                              "dj7", "dj8", "dj9", "dj10", "dj11", "dj12"};
}  // namespace

HubItems::HubItems(lianshai& hub)
    : gmDJmb(std::make_shared<gmdj>()),
      DjsmA(std::make_shared<djsma>()),
      Djsm(std::make_shared<djsm>()),
      cancelPick(art::build("pickCancel")),
      hub_(hub) {
  // The name identifies the button among the hub's children; it is added to the hub only while a
  // hero is being chosen.
  cancelPick->setName("cancelPick");
  cancelPick->setPosition(kCancelX, kCancelY);
}

HubItems::~HubItems() = default;

// --- the shop ----------------------------------------------------------------------

void HubItems::gmDJfun(platform::Event&) {
  allmc::slideIn(hub_, gmDJmb);
  for (int n = 1; n <= gmdj::kIcons; ++n) gmDJmb->dj(n).addEventListener(EventType::Tap, this, &HubItems::gmDJsel);
  gmDJmb->quita().addEventListener(EventType::Tap, this, &HubItems::gmDJsel);
}

// Serves the icons and the close button alike, telling them apart by the clip's name.
void HubItems::gmDJsel(platform::Event& e) {
  auto* picture = dynamic_cast<platform::Clip*>(e.currentTarget);
  if (!picture) return;
  if (picture->name() == "quita") {
    closeShop();
    return;
  }
  if (std::find(std::begin(kShopIcons), std::end(kShopIcons), picture->name()) == std::end(kShopIcons)) return;
  // The icon's current frame is used as the item ID, and a frame without an item opens nothing.
  const velk::Item* item = velk::daojue::find(picture->currentFrame());
  if (!item) return;
  doudong::shake(*picture, 4, 4, 24);
  allmc::slideIn(hub_, DjsmA);
  DjsmA->addEventListener(EventType::Tap, this, &HubItems::quitDjsmA);
  DjsmA->gjmb().addEventListener(EventType::Tap, this, &HubItems::Djgmqdfun);
  // Kept for Djgmqdfun, since the purchase is confirmed by a later tap on another panel.
  shopItem_ = item;
  allmc::showItem(*DjsmA, *item);
}

void HubItems::quitDjsmA(platform::Event& e) {
  // The listener sits on the whole panel, so the tapped part decides: only "quita" closes it.
  if (e.target && e.target->name() == "quita") closeShopItem();
}

void HubItems::Djgmqdfun(platform::Event&) {
  // Closing the panel leaves shopItem_ set, so the item can still be read below.
  closeShopItem();
  if (!shopItem_) return;
  const int price = shopItem_->jg.toInt();
  // The gold is taken before the item is added. When spend refuses, the owned list and the save
  // stay untouched and the shop remains open.
  if (!IndexState::jinqian.spend(price)) {
    hub_.notice(kTooDear);
    return;
  }
  // The list receives its own copy of the table's record, so two purchases of one item make two
  // entries.
  IndexState::djArr.push_back(*shopItem_);
  // Gold and items are named in one save call, after both have changed.
  IndexState::saveProgress({savekey::kGold, savekey::kOwnedItems});
  hub_.layItemSlots();
  hub_.notice(kBought);
  closeShop();
}

void HubItems::closeShop() {
  allmc::slideOut(*gmDJmb, allmc::SlideOut::RemoveAtOnce);
}

void HubItems::closeShopItem() {
  allmc::slideOut(*DjsmA, allmc::SlideOut::RemoveAtOnce);
  DjsmA->removeEventListener(EventType::Tap, this, &HubItems::quitDjsmA);
}

// --- owned items -------------------------------------------------------------------

void HubItems::itemafun(platform::Event& e) {
  auto* slot = dynamic_cast<platform::Clip*>(e.currentTarget);
  // No item panel opens while a hero is being chosen, because remDJ and djID must keep naming the
  // item in use.
  if (!slot || choosing_ || hub_.lockedForChoice()) return;
  const int position = hub_.slotIndexOf(slot);
  if (position < 0 || slot->currentFrame() == allmc::kEmptyItemFrame || IndexState::djArr.empty()) return;
  // A slot may lie beyond the end of the owned list; with 3 items, positions 0 to 2 pass.
  if (static_cast<std::size_t>(position) >= IndexState::djArr.size()) return;
  // The position is noted here and the item's ID below; chosenItem needs both to recognise the
  // item later.
  remDJ = position;
  doudong::shake(*slot, 4, 4, 24);
  allmc::slideIn(hub_, Djsm);
  Djsm->addEventListener(EventType::Tap, this, &HubItems::quitDjsm);
  Djsm->gjmb().addEventListener(EventType::Tap, this, &HubItems::Djgjmbfun);
  allmc::showItem(*Djsm, IndexState::djArr[static_cast<std::size_t>(position)]);
  djID = slot->currentFrame();
}

void HubItems::quitDjsm(platform::Event& e) {
  if (e.target && e.target->name() == "quita") closeItemPanel();
}

void HubItems::closeItemPanel() {
  allmc::slideOut(*Djsm, allmc::SlideOut::RemoveAtOnce);
  Djsm->removeEventListener(EventType::Tap, this, &HubItems::quitDjsm);
  Djsm->gjmb().removeEventListener(EventType::Tap, this, &HubItems::Djgjmbfun);
}

// Looks the item up again on each call instead of keeping a pointer into a list that can change.
// If position 2 held item 7 at the tap and holds another item now, the IDs differ and the answer
// is null. The same goes for a position past the end.
const velk::Item* HubItems::chosenItem() const {
  if (remDJ < 0 || static_cast<std::size_t>(remDJ) >= IndexState::djArr.size()) return nullptr;
  const velk::Item& item = IndexState::djArr[static_cast<std::size_t>(remDJ)];
  return item.ID.toInt() == djID ? &item : nullptr;
}

// An item without an effect and an empty roster both give false.
bool HubItems::anyHeroCanTake(int itemId) const {
  const league::ItemEffect* effect = league::itemEffect(itemId);
  return effect && std::any_of(IndexState::heroArr.begin(), IndexState::heroArr.end(),
                               [effect](const velk::Hero& h) { return league::canTake(h, *effect); });
}

void HubItems::Djgjmbfun(platform::Event&) {
  // The panel goes first, whether or not the item can then be used.
  closeItemPanel();
  if (!chosenItem()) {
    platform::debugLog("item use: slot ", remDJ + 1, " no longer holds item ", djID, "; nothing used");
    return;
  }
  // Refused before it starts when no hero could take the item: the item
  // stays owned and the hub stays unlocked.
  if (!anyHeroCanTake(djID)) {
    hub_.notice(kNobodyCanTake);
    return;
  }
  // From here on itemxfun and cancelfun act on taps; the item is not yet spent, so cancelling
  // costs nothing.
  choosing_ = true;
  hub_.lockForChoice(true);
  hub_.layPickCards(this, &HubItems::itemxfun);
  hub_.allshow();
  hub_.addChild(cancelPick);
  cancelPick->addEventListener(EventType::Tap, this, &HubItems::cancelfun);
}

void HubItems::itemxfun(platform::Event& e) {
  const int position = hub_.pickIndexOf(e.currentTarget);
  // Item and effect are looked up again at the moment of use, and nothing has changed yet if any
  // check in this handler returns early.
  const velk::Item* item = chosenItem();
  const league::ItemEffect* effect = league::itemEffect(djID);
  if (!choosing_ || position < 0 || static_cast<std::size_t>(position) >= IndexState::heroArr.size() || !item ||
      !effect) {
    return;
  }
  velk::Hero& hero = IndexState::heroArr[static_cast<std::size_t>(position)];
  // The count is tested before canTake so that a hero with no uses left gets its own notice. Both
  // refusals leave the choice open for another hero.
  if (!(hero.sjcs >= 1)) {
    hub_.notice(kNoUsesLeft);
    return;
  }
  if (!league::canTake(hero, *effect)) {
    hub_.notice(kNoSpellPower);
    return;
  }
  // Erasing shifts the later items down and invalidates `item`, which must not be read after this
  // line.
  IndexState::djArr.erase(IndexState::djArr.begin() + remDJ);
  hero.sjcs -= 1;
  // applyEffect changes the hero in the roster itself, through the reference, and ramcc keeps its
  // result for the notice.
  ramcc = league::applyEffect(hero, *effect, platform::random());
  // Items and roster are saved together, so the save shows both the spent item and the
  // strengthened hero.
  IndexState::saveProgress({savekey::kOwnedItems, savekey::kRoster});
  // Uses the lowered count: a hero that had 3 uses is reported with 2.
  const std::string text = league::useNotice(*effect, ramcc, hero.sjcs);
  endChoice();
  hub_.notice(text);
  ramcc = 0;
}

void HubItems::cancelfun(platform::Event&) {
  // A cancel tap outside a choice does nothing, so the hub is not unlocked or laid out again.
  if (choosing_) endChoice();
}

// Undoes what Djgjmbfun set up: the lock, the pick cards, the shown marks and the cancel button.
void HubItems::endChoice() {
  choosing_ = false;
  cancelPick->removeFromParent();
  cancelPick->removeEventListener(EventType::Tap, this, &HubItems::cancelfun);
  hub_.lockForChoice(false);
  // After a use the owned list is one shorter, so the slots are laid again; after a cancel it is
  // unchanged.
  hub_.layItemSlots();
  hub_.removePickCards();
  hub_.allhide();
}

}  // namespace game
