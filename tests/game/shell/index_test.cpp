/*
 * Drives the game's root with taps, a key press and waited time, then checks the display list, the
 * IndexState statics and the save store. Each test builds a RootRun, or one per case, and then
 * runs whole frames. Tests that need an earlier career write it to the store before tapping
 * btnPlay, because that tap decides between the first purchase and the hub. Screens are identified
 * by their place among the root's children, the last child being the topmost.
 */
#include <gtest/gtest.h>

#include "game/allmc/message_boxes.h"
#include "game/battle/gamepk.h"
#include "game/league/kaishi.h"
#include "game/league/lianshai.h"
#include "game/minigames/guan.h"
#include "game/shell/androidclose.h"
#include "game/shell/bg.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/display/snapshot.h"
#include "platform/display/stage.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "shell_fixture.h"

using game::IndexState;
using platform::Value;

namespace {

// Checks position and type at once: the result is null when the parent has no children and also
// when its last child is of another class. A T lying lower in the list is therefore not found.
template <class T>
T* topChildOf(platform::DisplayObject& parent) {
  if (parent.numChildren() == 0) return nullptr;
  return dynamic_cast<T*>(parent.children().back().get());
}

// Asks the sound itself for its length, so the waits that must outlast one pass follow the asset
// when the music changes.
double musicLength() { return platform::Sound("bgsound").lengthMs(); }

}  // namespace

TEST(StartUp, TitleComesFirstFadedInOverOneTickWithMusicAtHalfVolume) {
  shelltest::RootRun run;
  auto& root = *run.root;
  // A single child here means the snapshot replaces the title during the fade and does not lie
  // over it.
  ASSERT_EQ(root.numChildren(), 1);
  // Until the fade's end step the title's snapshot stands in its place.
  EXPECT_NE(dynamic_cast<platform::Snapshot*>(root.children()[0].get()), nullptr);
  // Two frames carry the fade past its end step, after which the title itself must hold slot 0.
  // Later tests run the same two frames before they tap.
  run.h.frames(2);
  EXPECT_EQ(root.children()[0].get(), root.BGA.get());
  ASSERT_TRUE(IndexState::suitda);
  EXPECT_TRUE(IndexState::suitda->playing());
  EXPECT_DOUBLE_EQ(IndexState::suitda->volume(), 0.5);
  EXPECT_DOUBLE_EQ(IndexState::trans, 0.5);
}

// A new pass shows as suitda pointing at a different channel, so the old one is remembered before
// each wait and compared afterwards.
TEST(StartUp, MusicRestartsEachPassAtTheSwitchedVolume) {
  shelltest::RootRun run;
  run.h.frames(2);
  auto first = IndexState::suitda;
  // The 100 ms beyond the music's length make sure that the end of the pass has been handled.
  run.h.wait(musicLength() + 100);
  ASSERT_NE(IndexState::suitda, first);
  EXPECT_DOUBLE_EQ(IndexState::suitda->volume(), 0.5);

  EXPECT_FALSE(run.h.visible("btnSound/soundOff")) << "the switch shows the music on";
  run.h.tap("btnSound");
  EXPECT_DOUBLE_EQ(IndexState::suitda->volume(), 0);
  EXPECT_TRUE(run.h.visible("btnSound/soundOff")) << "the switch shows the music off";
  // Taken again because the channel has changed since `first`; comparing with `first` would
  // succeed even without a second restart.
  auto silent = IndexState::suitda;
  run.h.wait(musicLength() + 100);
  ASSERT_NE(IndexState::suitda, silent);
  EXPECT_DOUBLE_EQ(IndexState::suitda->volume(), 0) << "the next pass starts silent";

  run.h.tap("btnSound");
  EXPECT_DOUBLE_EQ(IndexState::suitda->volume(), 0.5) << "two presses come back to the start";
  EXPECT_FALSE(run.h.visible("btnSound/soundOff"));
}

// The exit request lives outside the root, and RootRun's destructor clears it, so it does not
// carry over into the next test.
TEST(StartUp, BackKeyQuitsWithExitCodeZeroFromAnyScreen) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("btnPlay");  // first-purchase screen on top
  run.h.frames(1);
  run.h.keyBack();
  EXPECT_TRUE(platform::exitRequested());
  EXPECT_EQ(platform::exitCode(), 0);
}

TEST(StartUp, BackKeyNoticeIsPreparedOnTheFirstFrameAndNeverShown) {
  shelltest::RootRun run;
  EXPECT_FALSE(run.root->newandoridc);
  run.h.frames(1);
  ASSERT_TRUE(run.root->newandoridc);
  // No parent means that the notice exists but is on no display list; the stopped timer shows that
  // nothing is counting down for it either.
  EXPECT_EQ(run.root->newandoridc->parent(), nullptr);
  EXPECT_FALSE(run.root->andoridclotima->running());
}

// The store starts empty, so the tap takes the first-purchase path. The children must be the title
// at 0, the hub at 1 and the purchase screen on top.
TEST(FirstRun, PlayOpensThePurchaseOverTheHubAndStoresTheStartingItems) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("btnPlay");
  auto& root = *run.root;
  ASSERT_EQ(root.numChildren(), 3);
  EXPECT_EQ(root.children()[1].get(), root.Lianshai.get());
  EXPECT_NE(topChildOf<game::kaishi>(root), nullptr);
  // The hub is already in the list but not yet set up, as there is no roster for it to show.
  EXPECT_FALSE(root.Lianshai->created());
  auto* store = IndexState::kksa.get();
  // The roster key must stay absent at this point while points, items and tier are already
  // written; a later btnPlay could otherwise take an unfinished purchase for a career.
  EXPECT_TRUE(store->get("heroarr").isAbsent());
  EXPECT_EQ(platform::encodeJson(store->get("zdjf")), "[0,0,0,0,0,0,0,0]");
  ASSERT_EQ(store->get("daojue").size(), 2u);
  EXPECT_EQ(store->get("daojue").at(1)["ID"].asNumber(), 2);
  EXPECT_EQ(store->get("lsjb").asNumber(), 1);
}

TEST(FirstRun, FifthPurchaseSetsTheHubUpOnceBeneathThePurchaseScreen) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("btnPlay");
  run.h.tap("nexta");  // welcome notice
  run.h.wait(5000);
  // One purchase per pass: choose the hero, wait for what the tap opens, then confirm with gjmb.
  // At 4500 each, five leave 25000 - 22500 = 2500 gold.
  for (int id : {31, 32, 33, 34, 35}) {
    run.h.tap("h" + std::to_string(id));
    run.h.wait(1000);
    run.h.tap("gjmb");
  }
  EXPECT_EQ(IndexState::heroArr.size(), 5u);
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000 - 5 * 4500);
  // The fifth purchase does not set the hub up within the tap itself; that follows in the next
  // frames, hence the check on both sides of them.
  EXPECT_FALSE(run.root->Lianshai->created());
  run.h.frames(2);
  EXPECT_TRUE(run.root->Lianshai->created());
  EXPECT_EQ(IndexState::Lsgo, 0);
  EXPECT_NE(topChildOf<game::kaishi>(*run.root), nullptr) << "the hub is set up beneath the screen";
  run.h.tap("nexta");  // completion notice
  EXPECT_EQ(topChildOf<game::lianshai>(*run.root), run.root->Lianshai.get());
}

// The save is planted after the root is built but before btnPlay, which shows that progress is
// read on the tap and not at launch.
TEST(LaterRun, PlayLoadsTheSaveAndSetsTheHubUp) {
  shelltest::RootRun run;
  std::vector<velk::Hero> roster;
  for (int id : {40, 41, 42, 43, 44}) roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
  // The stored wlsh now differs from the table's by 37, so a load that merely looked hero 40 up by
  // its ID would fail the later comparison.
  roster[0].wlsh = roster[0].wlsh + 37;  // an item upgrade that must survive
  auto* store = IndexState::kksa.get();
  store->set("heroarr", velk::herosToValue(roster));
  store->set("zdjf", *platform::decodeJson("[3,6,0,0,3,0,9,12]"));
  store->set("lsjb", 3);
  store->set("jqian", 777);
  store->set("daojue", velk::itemsToValue({velk::daojue::djue(5)}));
  store->flush();
  run.h.frames(2);
  run.h.tap("btnPlay");
  EXPECT_TRUE(run.root->Lianshai->created());
  ASSERT_EQ(IndexState::heroArr.size(), 5u);
  EXPECT_TRUE(IndexState::heroArr[0].wlsh == velk::herobject::hero(40).wlsh + 37);
  EXPECT_EQ(IndexState::Lsjb, 3);
  EXPECT_EQ(IndexState::Lslc, 0) << "no booked round yet";
  EXPECT_EQ(IndexState::jinqian.spendable(), 777);
  EXPECT_DOUBLE_EQ(IndexState::zdjf8, 12);
  EXPECT_EQ(IndexState::djArr.size(), 1u);
  // A save cut short before the collection was stored gets it rebuilt.
  EXPECT_EQ(platform::encodeJson(store->get("kparr")), "[40,41,42,43,44]");
  // Changing the roster does not reach the store until a screen writes it.
  IndexState::heroArr[1].xl = 1;
  EXPECT_EQ(store->get("heroarr").at(1)["xl"].asNumber(), velk::herobject::hero(41).xl.value());
}

TEST(LaterRun, HubBooksAHandedOverResultAndClearsIt) {
  shelltest::RootRun run;
  std::vector<velk::Hero> roster;
  for (int id : {31, 32, 33, 34, 35}) roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
  IndexState::save("heroarr", velk::herosToValue(roster));
  run.h.frames(2);
  run.h.tap("btnPlay");
  // Stands in for a battle handing its result to the hub. One frame later the hub must have
  // counted the round, 0 to 1, and put pdsy back to 0 so that it is not booked again.
  IndexState::pdsy = 2;
  run.h.frames(1);
  EXPECT_EQ(IndexState::pdsy, 0);
  EXPECT_EQ(IndexState::Lslc, 1) << "the round is booked";
}

TEST(QuickMatch, NoticeStaysUnderTheMatchAndOpensAFreshOneEachTime) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("btnPk");
  EXPECT_EQ(run.root->newggbgb->ggnl().text(), "双方各自随机5个英雄,轮流使用技能,输的一方请客吃雪糕,哈哈哈......");
  // The notice pops in by growing from scale 0.1 to 1, so its scale tells a box just opened from
  // one that has settled.
  EXPECT_DOUBLE_EQ(run.root->newggbgb->scaleX(), 0.1);
  run.h.wait(1000);
  EXPECT_DOUBLE_EQ(run.root->newggbgb->scaleX(), 1);
  run.h.tap("nexta");
  run.h.frames(2);
  auto* match = topChildOf<game::gamepk>(*run.root);
  ASSERT_NE(match, nullptr);
  run.h.tap("quitGameBtn");
  EXPECT_EQ(topChildOf<ggbgb>(*run.root), run.root->newggbgb.get()) << "the notice is up again";
  run.h.tap("nexta");
  run.h.frames(2);
  EXPECT_NE(topChildOf<game::gamepk>(*run.root), nullptr);
  run.h.tap("quitGameBtn");
  // The notice covers the title's button; its handler run again while the
  // notice is up pops the same box in from scale 0.1.
  platform::Event press;
  run.root->btnpkfun(press);
  EXPECT_DOUBLE_EQ(run.root->newggbgb->scaleX(), 0.1);
  // Opening the notice while it is already up must reuse the box: a second ggbgb among the root's
  // children would make the count 2.
  int boxes = 0;
  for (const auto& c : run.root->children()) boxes += dynamic_cast<ggbgb*>(c.get()) != nullptr;
  EXPECT_EQ(boxes, 1);
  run.h.wait(1000);
  run.h.tap("quita");
  EXPECT_EQ(run.root->newggbgb->parent(), nullptr);
}

TEST(TitleScreen, KaisOpensTheLevelMap200msLaterAndTwoTapsOpenItOnce) {
  shelltest::RootRun run;
  run.h.frames(2);
  auto& kais = run.root->BGA->child("kais");
  run.h.tap("kais");
  run.h.tap("kais");
  EXPECT_DOUBLE_EQ(kais.alpha(), 0.25);
  run.h.wait(200);
  EXPECT_DOUBLE_EQ(kais.alpha(), 1);
  auto& map = *run.root->BGA->newguan;
  EXPECT_EQ(map.parent(), run.root->BGA.get());
  // By now anything the second tap might have started has had time to run. A single tap on clo
  // must then be enough to take the map off.
  run.h.wait(1000);
  EXPECT_EQ(map.parent(), run.root->BGA.get());
  run.h.tap("clo");
  EXPECT_EQ(map.parent(), nullptr);
  run.h.tap("kais");
  run.h.wait(200);
  EXPECT_EQ(map.parent(), run.root->BGA.get()) << "the same map comes back";
}

TEST(TitleScreen, TheLevelMapShownAgainStillFollowsTheReachedLevel) {
  shelltest::RootRun run;
  run.h.frames(2);
  run.h.tap("kais");
  run.h.wait(300);
  auto& map = *run.root->BGA->newguan;
  run.h.tap("clo");
  // The level changes while the map is off the display list, so the map has to catch up once it is
  // shown again. With 3 reached, star3 loses its innera and star4 keeps it.
  IndexState::guankashu = 3;
  run.h.tap("kais");
  run.h.wait(300);
  ASSERT_EQ(map.parent(), run.root->BGA.get());
  run.h.frames(1);
  EXPECT_FALSE(map.child("star3").child("innera").visible());
  EXPECT_TRUE(map.child("star4").child("innera").visible());
}

TEST(TitleScreen, DeadButtonsDoNothing) {
  shelltest::RootRun run;
  run.h.frames(2);
  // Comparing the whole dump catches a change to any static it covers, without naming them here.
  std::string state = IndexState::dump();
  for (const char* b : {"btnMusic", "btnMoreGames", "btnCredits"}) run.h.tap(b);
  run.h.frames(1);
  EXPECT_EQ(run.root->numChildren(), 1);
  EXPECT_EQ(IndexState::dump(), state);
}

TEST(LaterRun, RoundPopupNamesTheOpponentAndOpensTheChosenBattleOnTheHub) {
  struct Case {
    const char* button;
    const char* battleClass;
  };
  // Each case gets its own RootRun, since choosing a battle uses up the popup. The stored lslc of
  // 2 makes the popup name lsJBa[2].
  for (const Case c : {Case{"nexta", "game"}, Case{"nextb", "fbgame"}}) {
    shelltest::RootRun run;
    std::vector<velk::Hero> roster;
    for (int id : {31, 32, 33, 34, 35}) roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
    IndexState::save("heroarr", velk::herosToValue(roster));
    IndexState::save("lslc", 2);
    run.h.frames(2);
    run.h.tap("btnPlay");
    run.h.tap("Begin");
    EXPECT_EQ(run.root->Lianshai->newggsel->ggnl().text(), "此轮对阵为：" + IndexState::lsJBa[2]);
    // bsks is 1 while the popup waits for a choice and must be back at 0 once a battle is chosen.
    EXPECT_EQ(run.root->Lianshai->bsks, 1);
    run.h.wait(1000);
    run.h.tap(c.button);
    auto& hub = *run.root->Lianshai;
    ASSERT_GT(hub.numChildren(), 0);
    EXPECT_EQ(hub.children().back()->className(), c.battleClass);
    EXPECT_EQ(hub.bsks, 0);
    EXPECT_EQ(run.root->Lianshai->newggsel->parent(), nullptr);
  }
}
