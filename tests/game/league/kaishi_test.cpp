// The first-purchase screen, driven from the title as a new player plays it.
#include <gtest/gtest.h>

#include "first_run_fixture.h"
#include "game/allmc/coins.h"
#include "game/allmc/message_boxes.h"
#include "game/minigames/quiz_fixture.h"
#include "game/league/lianshai.h"
#include "game/shell/bg.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/sound/sound.h"

using game::IndexState;
using shelltest::rosterIds;
using leaguetest::FirstRun;

namespace {

constexpr const char* kDuplicate = "此英雄已经被选定";

// Compares addresses among the direct children of the root only. An object nested deeper counts as
// not on the root, and the pointer is never dereferenced, so it may outlive its object.
bool onRoot(shelltest::RootRun& run, const platform::DisplayObject* obj) {
  for (const auto& c : run.root->children())
    if (c.get() == obj) return true;
  return false;
}

}  // namespace

TEST(FirstPurchase, GridHoldsHeroes31To54InRowsOfSixPoppingInOneAfterAnother) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("btnPlay");
  auto& first = run.h.find("h31");
  auto& last = run.h.find("h54");
  run.h.wait(200);
  EXPECT_NEAR(first.scaleX(), 0.8, 1e-9) << "the first pop takes 0.2 s";
  EXPECT_NEAR(last.scaleX(), 0.05, 1e-9) << "the last waits its turn";
  // With the 200 ms above this makes 4.9 s, long enough for the last of the 24 cards to finish its
  // pop before places and scales are read.
  run.h.wait(4700);
  struct Corner {
    const char* card;
    double x, y;
  };
  // The four corners pin the whole grid. A card's index is its id minus 31: h36 is index 5, the
  // sixth column, so x 750 means columns 150 apart; h49 is index 18, the fourth row, so y 300
  // means rows 100 apart.
  for (const Corner c : {Corner{"h31", 0, 0}, Corner{"h36", 750, 0}, Corner{"h49", 0, 300}, Corner{"h54", 750, 300}}) {
    auto& coin = dynamic_cast<Coins&>(run.h.find(c.card));
    EXPECT_DOUBLE_EQ(coin.x(), c.x) << c.card;
    EXPECT_DOUBLE_EQ(coin.y(), c.y) << c.card;
    EXPECT_NEAR(coin.scaleX(), 0.8, 1e-9) << c.card;
    // The card's frame is the hero id itself; substr(1) drops the leading h of the name before the
    // conversion.
    EXPECT_EQ(coin.currentFrame(), std::stoi(std::string(c.card).substr(1))) << c.card;
    EXPECT_EQ(coin.parent()->name(), "screen");
  }
  EXPECT_EQ(run.h.text("ggnl"), game::kaishi::welcomeText());
}

TEST(FirstPurchase, TheBuyPanelOffersTheTappedHeroAndBuysIt) {
  FirstRun fr;
  auto* k = fr.screen();
  ASSERT_NE(k, nullptr);
  // The capture has to exist before the tap, because the voice is played during the tap and not on
  // a later frame.
  platform::SoundPlayCapture heard;
  fr.run.h.tap("h40");
  EXPECT_EQ(heard.count("music40"), 1) << "the tapped hero's voice";
  EXPECT_DOUBLE_EQ(k->Sm->x(), -1571) << "the panel slides in from the left";
  // The position just above is read with no time passed, so it is the start of the slide. One
  // second brings the panel to rest, and its labels and buttons are used from there.
  fr.run.h.wait(1000);
  EXPECT_DOUBLE_EQ(k->Sm->x(), -181);
  const velk::Hero& hero = velk::herobject::hero(40);
  EXPECT_EQ(k->Sm->namea().text(), "名称:" + *hero.name);
  EXPECT_EQ(k->Sm->jg().text(), "购买价格:4500");
  EXPECT_EQ(k->Sm->gjmbLabel().text(), "购买");
  EXPECT_EQ(k->Sm->coin().currentFrame(), 40);
  // The coin uses the hero id as its frame, whereas jnc stands on 4 * id - 1, which is 159 for
  // hero 40.
  EXPECT_EQ(k->Sm->jnc().currentFrame(), 4 * 40 - 1);
  fr.run.h.tap("jnb");
  EXPECT_EQ(k->Sm->yxsm().text(), *hero.skill(2).jntext);
  EXPECT_TRUE(k->Sm->tabHighlight(2).visible());
  fr.run.h.tap("gjmb");
  EXPECT_EQ(k->Sm->parent(), nullptr) << "buying takes the panel off at once";
  EXPECT_EQ(rosterIds(), std::vector<int>{40});
  // A first run starts with 25000 and each hero costs 4500, so one purchase leaves 20500. The
  // roster, the gold and the card's mark change within the tap itself.
  EXPECT_EQ(IndexState::jinqian.spendable(), 20500);
  EXPECT_TRUE(dynamic_cast<Coins&>(fr.run.h.find("h40")).yigou().visible());
  // The gold label is read after a frame has run, unlike the gold itself, which is checked
  // straight after the tap.
  fr.run.h.frames(1);
  EXPECT_EQ(fr.run.h.text("jqian"), "你现在的金钱：20500");
}

TEST(FirstPurchase, ClosingThePanelBuysNothing) {
  FirstRun fr;
  fr.run.h.tap("h33");
  fr.run.h.wait(1000);
  fr.run.h.tap("quita");
  EXPECT_EQ(fr.screen()->Sm->parent(), nullptr);
  EXPECT_TRUE(IndexState::heroArr.empty());
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000);
}

TEST(FirstPurchase, FiveHeroesCompleteTheTeamAndTheConfirmUncoversTheSetUpHub) {
  FirstRun fr;
  for (int id : {31, 37, 44, 50, 54}) fr.buy(id);
  // Five purchases cost 5 * 4500 = 22500, which leaves 2500 of the starting 25000.
  EXPECT_EQ(IndexState::jinqian.spendable(), 2500);
  // Completion is checked after frames have run: by then nextw is 1, the notice is the last child
  // and so drawn on top, and the hub has already been created underneath.
  fr.run.h.frames(2);
  auto* k = fr.screen();
  EXPECT_EQ(k->nextw, 1);
  EXPECT_EQ(fr.run.h.text("jqian"), "你现在的金钱：2500");
  EXPECT_EQ(k->children().back().get(), k->newggb.get()) << "the completion notice is on top";
  EXPECT_EQ(k->newggb->ggnl().text(), "英雄已经选购完成，点击确定进入联赛模式");
  EXPECT_TRUE(fr.run.root->Lianshai->created());
  fr.run.h.tap("nexta");
  // Confirming takes the purchase screen off the root, which leaves the hub as the topmost child.
  // The collection then holds the five ids in the order they were bought.
  EXPECT_FALSE(onRoot(fr.run, k));
  EXPECT_EQ(fr.run.root->children().back().get(), fr.run.root->Lianshai.get());
  EXPECT_EQ(IndexState::kpscarr, (std::vector<int>{31, 37, 44, 50, 54}));
}

// The first run writes its keys in this order: "lsjb" (the screen), "daojue"
// and "zdjf" (play), then roster, gold and collection together, once, when
// the fifth hero is bought.
TEST(FirstPurchase, StoresOfAFirstRunComeInOrderAndTheTeamIsStoredOnce) {
  FirstRun fr;
  auto keys = [&] { return fr.store().keys(); };
  // The expected keys stand in alphabetical order, so these comparisons tell which keys exist and
  // not the order in which they were written.
  EXPECT_EQ(keys(), (std::vector<std::string>{"daojue", "lsjb", "zdjf"}));
  EXPECT_EQ(fr.stored("lsjb"), "1");
  EXPECT_EQ(fr.store().get("daojue").size(), 2u);
  EXPECT_EQ(fr.stored("zdjf"), "[0,0,0,0,0,0,0,0]");
  // Four heroes are one short of a team. The frames that follow give the screen the chance to
  // store something, and the key list must still be the one from the start.
  for (int id : {32, 33, 34, 35}) fr.buy(id);
  fr.run.h.frames(3);
  EXPECT_EQ(keys(), (std::vector<std::string>{"daojue", "lsjb", "zdjf"})) << "nothing of a team in the making";
  fr.buy(36);
  fr.run.h.frames(1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"daojue", "heroarr", "jqian", "kparr", "lsjb", "zdjf"}));
  EXPECT_EQ(fr.store().get("heroarr").size(), 5u);
  // Index 4 is the fifth hero bought, so the stored roster keeps the order of purchase.
  EXPECT_EQ(fr.store().get("heroarr").at(4)["ID"].asNumber(), 36);
  EXPECT_EQ(fr.stored("jqian"), "2500");
  EXPECT_EQ(fr.stored("kparr"), "[32,33,34,35,36]");
  // Later frames write nothing more: a change of gold reaches the store only
  // when a screen stores it.
  IndexState::jinqian.reset(9);
  fr.run.h.frames(5);
  EXPECT_EQ(fr.stored("jqian"), "2500");
  fr.run.h.tap("nexta");
  EXPECT_EQ(fr.stored("kparr"), "[32,33,34,35,36]");
  // What the store holds is a whole first run: a restart loads it.
  game::LoadedProgress p = game::loadProgress(fr.store());
  EXPECT_EQ(p.heroArr.size(), 5u);
  EXPECT_FALSE(p.kpscarrRebuilt);
}

TEST(FirstPurchase, ABoughtHeroShowsTheDuplicateNoticeAndCannotBeBoughtAgain) {
  FirstRun fr;
  fr.buy(42);
  fr.run.h.frames(1);
  fr.run.h.tap("h42");
  auto* k = fr.screen();
  EXPECT_EQ(k->newggb->ggnl().text(), kDuplicate);
  EXPECT_EQ(k->Sm->parent(), nullptr) << "no panel for a bought hero";
  EXPECT_FALSE(dynamic_cast<Coins&>(fr.run.h.find("h42")).seld().visible()) << "no card left highlighted";
  // This tap closes the notice and the purchase goes on. The same button leaves the screen only
  // once the team is complete.
  fr.run.h.tap("nexta");
  // The panel open for another hero, then a tap on the bought one: the panel
  // goes, so the bought hero is not on offer.
  fr.run.h.tap("h43");
  fr.run.h.wait(1000);
  fr.run.h.tap("h42");
  EXPECT_EQ(k->Sm->parent(), nullptr);
  // The handler is called directly because the panel is off the screen and its button cannot be
  // tapped. This shows that the refusal sits in maifun as well as in the grid.
  platform::Event press;
  k->maifun(press);  // the buy button's step itself refuses the roster hero
  EXPECT_EQ(rosterIds(), std::vector<int>{42});
  EXPECT_EQ(IndexState::jinqian.spendable(), 20500);
}

TEST(FirstPurchase, NoSixthHeroOnceTheTeamIsComplete) {
  FirstRun fr;
  for (int id : {31, 32, 33, 34}) fr.buy(id);
  // The panel of the fifth is open when the fifth arrives another way.
  fr.run.h.tap("h40");
  fr.run.h.wait(1000);
  platform::Event press;
  auto* k = fr.screen();
  // The fifth hero goes straight into the roster without being paid for, which is why the gold at
  // the end reflects only four purchases: 25000 - 18000 = 7000.
  IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(41)));
  // Hero 40 is not in the roster, so the duplicate check cannot be what stops this purchase; the
  // limit of five has to.
  k->maifun(press);
  EXPECT_EQ(IndexState::heroArr.size(), 5u);
  fr.run.h.frames(1);
  // The tap is aimed at a point on the stage rather than at a named card, so whatever lies over
  // the grid by now can take it.
  fr.run.h.tapAt(fr.run.h.find("h53").bounds().centre().x, fr.run.h.find("h53").bounds().centre().y);
  EXPECT_EQ(k->Sm->parent(), nullptr) << "the grid offers nothing more";
  k->maifun(press);
  EXPECT_EQ(IndexState::heroArr.size(), 5u);
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000 - 4 * 4500);
}

TEST(FirstPurchase, AShortfallEmptiesTheRosterAndRestartsWith15000) {
  FirstRun fr;
  // 8000 pays for the first hero and leaves 3500, less than the 4500 of the second. That second
  // attempt triggers the restart, which sets the gold to 15000 instead of paying back the 4500.
  IndexState::jinqian.reset(8000);
  fr.buy(31);
  fr.buy(32);
  EXPECT_TRUE(IndexState::heroArr.empty());
  EXPECT_EQ(IndexState::jinqian.spendable(), 15000);
  EXPECT_EQ(fr.screen()->newggb->ggnl().text(), "你的金钱不够，请重新选择所有英雄．");
  // Every card of the grid must lose its bought mark, not just the one hero already paid for, or
  // the emptied roster and the grid would disagree.
  for (int id = 31; id <= 54; ++id)
    EXPECT_FALSE(dynamic_cast<Coins&>(fr.run.h.find("h" + std::to_string(id))).yigou().visible()) << id;
  fr.run.h.frames(1);
  EXPECT_EQ(fr.run.h.text("jqian"), "你现在的金钱：15000");
  EXPECT_EQ(fr.screen()->nextw, 0);
  EXPECT_TRUE(IndexState::kpscarr.empty());
}

TEST(FirstPurchase, QuittingEarlyReturnsToTheTitleAndTheNextPlayIsACleanFirstRun) {
  FirstRun fr;
  fr.buy(31);
  fr.buy(32);
  auto* k = fr.screen();
  fr.run.h.tap("quitGameBtn");
  EXPECT_FALSE(onRoot(fr.run, k)) << "a snapshot stands in while the screen fades";
  // Eleven frames outlast the fade. Before that the root still holds the snapshot beside the
  // title, and the child count would not be 1.
  fr.run.h.frames(11);
  ASSERT_EQ(fr.run.root->numChildren(), 1) << "only the title is left";
  EXPECT_EQ(fr.run.root->children()[0].get(), fr.run.root->BGA.get());
  EXPECT_TRUE(IndexState::heroArr.empty());
  // The items are cleared along with the heroes. Were they left, the next play would add items 1
  // and 2 to them and the count of two below would fail.
  EXPECT_TRUE(IndexState::djArr.empty());
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000);
  EXPECT_TRUE(fr.store().get("heroarr").isAbsent());
  EXPECT_FALSE(fr.run.root->Lianshai->created());

  fr.run.h.tap("btnPlay");
  EXPECT_NE(fr.screen(), nullptr) << "a first run again";
  EXPECT_EQ(IndexState::djArr.size(), 2u) << "items 1 and 2 once";
  EXPECT_EQ(fr.store().get("daojue").size(), 2u);
  // This closes the welcome notice, and the five seconds let the grid finish popping in before
  // cards are bought.
  fr.run.h.tap("nexta");
  fr.run.h.wait(5000);
  for (int id : {31, 32, 33, 34, 35}) fr.buy(id);
  EXPECT_EQ(IndexState::jinqian.spendable(), 2500) << "the first attempt's purchases are not charged again";
}

// A quiz closed on the title while a hero was played runs on out of sight
// and pays its prize while the first purchase is open; quitting the purchase
// gives back only what the purchase spent.
TEST(FirstPurchase, QuittingKeepsAPrizePaidMeanwhileAndGivesBackThePurchases) {
  quiztest::QuizRun q;
  q.confirm();
  q.findHero();
  // The time left is read while the test still holds the quiz; two lines on it is closed and that
  // hold is dropped.
  const int left = q.quiz->timeCount;
  q.run.h.tap("clo");
  // Gives up the test's own shared pointer, so it is not the test that keeps the closed quiz alive
  // until the prize is paid.
  q.quiz.reset();
  q.run.h.tap("btnPlay");
  q.run.h.tap("nexta");
  q.run.h.wait(5000);
  leaguetest::buyHero(q.run.h, 31);
  leaguetest::buyHero(q.run.h, 32);
  // The wait below takes seven seconds as already gone, five of them in the wait after the
  // welcome. Requiring more than 8 keeps it at two seconds or more; a smaller value could mean the
  // prize was paid before the purchases.
  ASSERT_GT(left, 8) << "the prize falls due while the purchase is open";
  q.run.h.wait(static_cast<double>(left - 7) * 1000);
  q.run.h.frames(1);
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000 - 2 * 4500 + 100) << "the prize paid during the purchase";
  q.run.h.tap("quitGameBtn");
  q.run.h.frames(11);
  // Quitting adds the two prices back to what is there: 16100 + 9000 = 25100. Resetting to the
  // starting 25000 would give the same result without a prize but lose the 100 here.
  EXPECT_EQ(IndexState::jinqian.spendable(), 25100);
  q.run.h.tap("btnPlay");
  q.run.h.tap("nexta");
  q.run.h.wait(5000);
  for (int id : {31, 32, 33, 34, 35}) leaguetest::buyHero(q.run.h, id);
  q.run.h.frames(1);
  // The second attempt starts from 25100 and spends 22500. The stored gold must match, so the
  // prize also survives into the save.
  EXPECT_EQ(IndexState::jinqian.spendable(), 2600);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(-1), 2600);
}

TEST(FirstPurchase, TheScreenLeavesNothingRunningOnceConfirmed) {
  FirstRun fr;
  for (int id : {31, 32, 33, 34, 35}) fr.buy(id);
  fr.run.h.frames(1);
  // A weak pointer observes the screen without keeping it alive. If it has expired two frames
  // after the confirm, no listener, tween or container still owns the screen.
  std::weak_ptr<platform::DisplayObject> gone = fr.screen()->self();
  fr.run.h.tap("nexta");
  fr.run.h.frames(2);
  EXPECT_TRUE(gone.expired());
}
