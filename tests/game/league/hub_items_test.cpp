// The hub's item shop and item use, as a returning player uses them.
#include <gtest/gtest.h>

#include "game/allmc/info_panels.h"
#include "game/allmc/shop_panel.h"
#include "game/league/hub_items.h"
#include "hub_fixture.h"

using game::IndexState;
using hubtest::HubRun;
using hubtest::SavedRun;

namespace {

constexpr const char* kBought =
    "购买成功，你可以现在使用这个道具，永久增加英雄卡牌的能力，如果使用以后，交换掉这个英雄的话，道具不能归还，请谨慎使用．";

// A hub run that is ready for input: the welcome notice is closed during construction, so a test
// can tap the shop or a slot at once.
struct ItemRun : HubRun {
  explicit ItemRun(const SavedRun& saved = {}) : HubRun(saved) { closeNotice(); }

  game::HubItems& items() { return hub().items(); }
  // Leaves the panel of one shop item open on top of the shop. The waits let the shop and then the
  // panel come in before anything on them is tapped.
  void openShopItem(int item) {
    h().tap("goumaiDJ");
    h().wait(1000);
    h().tap("dj" + std::to_string(item));
    h().wait(1000);
  }
  // Slot 1..12's use button: the choice of a hero begins.
  void startUse(int slot) {
    h().tap("slot" + std::to_string(slot));
    h().wait(1000);
    h().tap("gjmb");
  }
  // Reads the store object of the running game, not a fresh copy loaded from the file as
  // hubtest::onFile does.
  std::string stored(const std::string& key) { return platform::encodeJson(IndexState::kksa->get(key)); }
  std::vector<int> ownedIds() {
    std::vector<int> ids;
    for (const auto& item : IndexState::djArr) ids.push_back(item.ID.toInt());
    return ids;
  }
  // The stored counterpart of ownedIds. Tests compare both with the same list, so a change made in
  // memory but not stored, or the reverse, shows up.
  std::vector<int> storedItemIds() {
    std::vector<int> ids;
    auto v = IndexState::kksa->get("daojue");
    for (std::size_t i = 0; i < v.size(); ++i) ids.push_back(static_cast<int>(v.at(i)["ID"].asNumber()));
    return ids;
  }
  // Slots count from 1 and eggArrs from 0; a slot number out of range throws instead of reading
  // past the end.
  int slotFrame(int slot) { return hub().eggArrs.at(static_cast<std::size_t>(slot - 1))->currentFrame(); }
  bool locked() { return hub().lockedForChoice(); }
  // True when the driver finds an object at the path; used to tell whether the cancel button is
  // there.
  bool visible(const std::string& path) { return h().tryFind(path) != nullptr; }
};

SavedRun withItems(std::vector<int> items, int gold = 5000) {
  SavedRun s;
  s.items = std::move(items);
  s.gold = gold;
  return s;
}

}  // namespace

TEST(ItemShop, TheShopItemPanelShowsTheItemAndBuyingPaysStoresAndShowsIt) {
  // Item 3 costs 900, so 1000 gold pays for it and leaves 100.
  ItemRun r(withItems({1, 2}, 1000));
  r.openShopItem(3);
  auto& panel = *r.items().DjsmA;
  EXPECT_EQ(panel.parent(), &r.hub());
  EXPECT_DOUBLE_EQ(panel.x(), -181);
  EXPECT_EQ(panel.namea().text(), "名称:" + *velk::daojue::djue(3).name);
  EXPECT_EQ(panel.jg().text(), "价格:900");
  EXPECT_EQ(panel.yxsm().text(), *velk::daojue::djue(3).sm);
  EXPECT_EQ(panel.coin().currentFrame(), 3);
  r.h().tap("gjmb");
  EXPECT_EQ(IndexState::jinqian.spendable(), 100);
  EXPECT_EQ(r.ownedIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.stored("jqian"), "100");
  EXPECT_EQ(r.storedItemIds(), (std::vector<int>{1, 2, 3}));
  // With two items owned the third slot was empty; it can show item 3 only if the slots are laid
  // again after the purchase.
  EXPECT_EQ(r.slotFrame(3), 3) << "the slots are laid anew";
  EXPECT_EQ(r.noticeText(), kBought);
  EXPECT_EQ(panel.parent(), nullptr);
  EXPECT_EQ(r.items().gmDJmb->parent(), nullptr) << "the shop closes on a purchase";
  // The gold label is brought up to date by the frame handler, so one frame must pass before its
  // text is read.
  r.h().frames(1);
  EXPECT_EQ(r.h().text("jqian"), "你现在的金钱：100");
}

TEST(ItemShop, GoldBelowThePriceIsRefusedAndTheShopStaysOpen) {
  ItemRun r(withItems({1}, 499));
  r.openShopItem(1);
  r.h().tap("gjmb");
  EXPECT_EQ(r.noticeText(), "购买失败，金钱不足．");
  EXPECT_EQ(IndexState::jinqian.spendable(), 499);
  EXPECT_EQ(r.ownedIds(), std::vector<int>{1});
  EXPECT_EQ(r.stored("jqian"), "499");
  EXPECT_EQ(r.storedItemIds(), std::vector<int>{1});
  // A refusal closes the item panel but leaves the shop behind it open, while a purchase closes
  // both.
  EXPECT_EQ(r.items().DjsmA->parent(), nullptr);
  EXPECT_EQ(r.items().gmDJmb->parent(), &r.hub());
}

TEST(ItemShop, GoldEqualToThePriceBuysAndLeavesNothing) {
  // Item 12 costs the whole 2800, so the price check must accept gold that is equal to the price.
  ItemRun r(withItems({}, 2800));
  r.openShopItem(12);
  r.h().tap("gjmb");
  EXPECT_EQ(IndexState::jinqian.spendable(), 0);
  EXPECT_EQ(r.ownedIds(), std::vector<int>{12});
}

TEST(ItemShop, ClosingThePanelAndTheShopBuysNothing) {
  ItemRun r(withItems({}, 5000));
  r.openShopItem(7);
  // Both panels have a close button of the same name. The first tap reaches the item panel, which
  // lies on top, and the second reaches the shop.
  r.h().tap("quita");  // the shop-item panel's
  EXPECT_EQ(r.items().DjsmA->parent(), nullptr);
  EXPECT_EQ(r.items().gmDJmb->parent(), &r.hub());
  r.h().tap("quita");  // the shop's
  EXPECT_EQ(r.items().gmDJmb->parent(), nullptr);
  EXPECT_EQ(IndexState::jinqian.spendable(), 5000);
  EXPECT_TRUE(IndexState::djArr.empty());
}

TEST(ItemShop, ItemsBeyondTwelveAreOwnedAndStoredAndMoveUpWhenAnEarlierOneIsUsed) {
  // Twelve items fill the slots, so a thirteenth can be owned and stored but has no slot to show
  // it.
  ItemRun r(withItems({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 5000));
  r.openShopItem(9);
  r.h().tap("gjmb");
  EXPECT_EQ(r.ownedIds().size(), 13u);
  EXPECT_EQ(r.storedItemIds().back(), 9);
  for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(r.slotFrame(slot), 1) << slot;
  // The purchase notice is still open and has to be closed before a slot can be used.
  r.h().wait(1000);
  r.h().tap("nexta");
  // Using slot 5 removes index 4 and moves the later items down by one. Item 9 goes from index 12
  // to index 11, which is slot 12.
  r.startUse(5);
  r.h().tap("pick1");
  EXPECT_EQ(r.ownedIds().size(), 12u);
  EXPECT_EQ(r.slotFrame(12), 9) << "the thirteenth moves into the last slot";
}

TEST(ItemUse, TheChosenHeroTakesTheItemForGoodAndTheUseIsStored) {
  ItemRun r(withItems({4, 2, 7}));
  // A copy and not a reference, because the pick changes the roster's own record.
  const velk::Hero before = IndexState::heroArr[1];
  r.startUse(1);
  EXPECT_EQ(r.items().Djsm->parent(), nullptr) << "the use button closes the owned-item panel";
  EXPECT_TRUE(r.locked());
  ASSERT_EQ(r.hub().eggArrX.size(), 5u);
  for (const auto& pick : r.hub().eggArrX) EXPECT_TRUE(pick->seld().visible());
  EXPECT_TRUE(r.visible("cancelPick"));
  r.h().tap("pick2");
  const velk::Hero& after = IndexState::heroArr[1];
  const double rise = after.wlsh.value() - before.wlsh.value();
  // The rise is a fixed 15 plus a random part, so 20 to 45 leaves 5 to 30 for the draw. The notice
  // names the two parts separately: a rise of 27 is told as 15 and 12.
  EXPECT_GE(rise, 20);
  EXPECT_LE(rise, 45);
  EXPECT_EQ(after.sjcs.value(), 4);
  EXPECT_EQ(r.noticeText(), "物理攻击力加强了１５点，再加上随机产生的" + std::to_string(static_cast<int>(rise) - 15) +
                                "点,此英雄还能加强4");
  // The random part must not linger after the use, where it could count towards the next one.
  EXPECT_EQ(r.items().ramcc, 0);
  EXPECT_EQ(r.ownedIds(), (std::vector<int>{2, 7}));
  EXPECT_EQ(r.storedItemIds(), (std::vector<int>{2, 7}));
  // The stored hero must hold the raised attack and the lowered number of uses together; otherwise
  // a later run would have lost the item without its effect, or have the use back.
  auto storedHero = IndexState::kksa->get("heroarr").at(1);
  EXPECT_EQ(storedHero["wlsh"].asNumber(), after.wlsh.value());
  EXPECT_EQ(storedHero["sjcs"].asNumber(), 4);
  EXPECT_TRUE(r.hub().eggArrX.empty());
  EXPECT_FALSE(r.locked());
  EXPECT_FALSE(r.visible("cancelPick"));
  // Item 4 has left {4, 2, 7}, so item 2 moves into slot 1 and slot 3 falls back to frame 25, the
  // empty slot.
  EXPECT_EQ(r.slotFrame(1), 2);
  EXPECT_EQ(r.slotFrame(3), 25);
}

TEST(ItemUse, TheSlotUsedIsExactlyTheOneTappedAmongLikeItems) {
  // Removing the first item with the same id would leave {3, 10, 10}. Only removal by position
  // leaves item 3 in the second place.
  ItemRun r(withItems({10, 3, 10, 10}));
  r.startUse(3);
  r.h().tap("pick5");
  EXPECT_EQ(r.ownedIds(), (std::vector<int>{10, 3, 10}));
  const velk::Hero& hero = IndexState::heroArr[4];
  const velk::Hero& table = velk::herobject::hero(hero.ID.toInt());
  // The roster hero began as a copy of the table's, so the differences are what the item added.
  // Two separate draws would let life and its cap drift apart.
  EXPECT_EQ(hero.xl.value() - table.xl.value(), hero.xlsx.value() - table.xlsx.value())
      << "life and its cap rise by one draw";
}

TEST(ItemUse, AHeroWithNoUsesLeftIsRefusedAndTheChoiceStaysOpen) {
  SavedRun saved = withItems({2});
  // Hero 1 has no uses left while the others still have theirs, so the choice may begin and the
  // refusal comes at the pick.
  saved.heroes[0].sjcs = 0;
  ItemRun r(saved);
  r.startUse(1);
  r.h().tap("pick1");
  EXPECT_EQ(r.noticeText(), "此英雄可加强次数已经为0，不能再加强了");
  EXPECT_EQ(r.ownedIds(), std::vector<int>{2});
  EXPECT_TRUE(r.locked());
  EXPECT_EQ(r.hub().eggArrX.size(), 5u);
  r.h().wait(1000);
  r.h().tap("nexta");
  // The refused pick used up nothing, so the same item can go to the second hero without a new
  // start.
  r.h().tap("pick2");
  EXPECT_TRUE(r.ownedIds().empty());
  EXPECT_FALSE(r.locked());
}

TEST(ItemUse, TheLastUseOfAHeroLeavesItAtZeroAndTheNextIsRefused) {
  SavedRun saved = withItems({7, 7});
  saved.heroes[2].sjcs = 1;
  ItemRun r(saved);
  r.startUse(1);
  r.h().tap("pick3");
  // The random part stands in the middle of the notice, so only its ending is compared. Both sizes
  // are in bytes, which suits the multi-byte text.
  EXPECT_EQ(r.noticeText().substr(r.noticeText().size() - std::string("此英雄还能加强0").size()), "此英雄还能加强0");
  r.h().wait(1000);
  r.h().tap("nexta");
  // The first item 7 is gone and the second has moved up, so slot 1 is the right one again.
  r.startUse(1);
  r.h().tap("pick3");
  EXPECT_EQ(r.noticeText(), "此英雄可加强次数已经为0，不能再加强了");
  EXPECT_EQ(r.ownedIds(), std::vector<int>{7});
}

TEST(ItemUse, WithNoHeroLeftToStrengthenTheUseIsRefusedBeforeItStarts) {
  SavedRun saved = withItems({6});
  // With all five heroes at zero nobody could take the item, so the use is refused at the button
  // instead of opening a choice that no pick could complete.
  for (auto& h : saved.heroes) h.sjcs = 0;
  ItemRun r(saved);
  const std::string storeBefore = IndexState::dumpStore();
  r.startUse(1);
  EXPECT_EQ(r.noticeText(), "你的英雄都不能再使用这个道具了，道具已为你保留．");
  EXPECT_FALSE(r.locked()) << "the hub stays unlocked";
  EXPECT_TRUE(r.hub().eggArrX.empty());
  EXPECT_EQ(r.ownedIds(), std::vector<int>{6});
  EXPECT_EQ(IndexState::dumpStore(), storeBefore);
  r.h().wait(1000);
  r.h().tap("nexta");
  r.h().tap("goumaiDJ");
  // The shop button is off during a choice, so its answering shows that the refusal left no lock
  // behind.
  EXPECT_EQ(r.items().gmDJmb->parent(), &r.hub()) << "the shop button answers";
}

TEST(ItemUse, TheChoiceCanBeCancelledWithNothingUsedOrStored) {
  ItemRun r(withItems({9}));
  // The store must read the same after the cancel, which shows that starting a use writes nothing.
  const std::string storeBefore = IndexState::dumpStore();
  r.startUse(1);
  r.h().tap("goumaiDJ");
  EXPECT_EQ(r.items().gmDJmb->parent(), nullptr) << "the shop button is off during the choice";
  r.h().tap("slot1");
  EXPECT_EQ(r.items().Djsm->parent(), nullptr) << "so are the slots";
  r.h().tap("cancelPick");
  EXPECT_FALSE(r.locked());
  EXPECT_TRUE(r.hub().eggArrX.empty());
  EXPECT_FALSE(r.visible("cancelPick"));
  EXPECT_EQ(r.ownedIds(), std::vector<int>{9});
  EXPECT_EQ(IndexState::dumpStore(), storeBefore);
  r.startUse(1);
  EXPECT_TRUE(r.locked()) << "the item can be used later";
}

TEST(ItemUse, ASpellPowerItemIsRefusedForAHeroWithoutSpellPowerBeforeItIsUsed) {
  SavedRun saved = withItems({3});
  // Hero 3 has no spell power but the other four do, so the choice opens and the refusal comes at
  // the pick.
  saved.heroes = hubtest::roster({3, 32, 33, 34, 35});
  ItemRun r(saved);
  const std::string storeBefore = IndexState::dumpStore();
  r.startUse(1);
  r.h().tap("pick1");
  EXPECT_EQ(r.noticeText(), "此英雄没有法术强度，不能使用这个道具");
  EXPECT_EQ(r.ownedIds(), std::vector<int>{3});
  EXPECT_EQ(IndexState::heroArr[0].sjcs.value(), 5);
  // The missing value must stay absent. Adding to it would give the hero a spell power it should
  // not have.
  EXPECT_TRUE(IndexState::heroArr[0].fq.isAbsent());
  EXPECT_EQ(IndexState::dumpStore(), storeBefore);
  EXPECT_TRUE(r.locked()) << "another hero may still take it";

  SavedRun noSpell = withItems({5});
  // None of these five has spell power, though they still have uses left. The check at the start
  // must therefore look at the item as well as at the remaining uses.
  noSpell.heroes = hubtest::roster({3, 6, 7, 11, 14});
  ItemRun none(noSpell);
  none.startUse(1);
  EXPECT_EQ(none.noticeText(), "你的英雄都不能再使用这个道具了，道具已为你保留．");
  EXPECT_FALSE(none.locked());
}

TEST(ItemUse, AnEmptySlotAnswersNothing) {
  ItemRun r(withItems({}));
  // Frame 25 is the empty slot; tapping one must not open the owned-item panel.
  for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(r.slotFrame(slot), 25);
  r.h().tap("slot1");
  EXPECT_EQ(r.items().Djsm->parent(), nullptr);
}
