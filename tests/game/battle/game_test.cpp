// The automatic league battle: its rounds as the screen shows them, its
// viewing panel, its advert and a whole battle run from `open game`.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/battle/battle_screens.h"
#include "game/battle/battle_texts.h"
#include "game/battle/game.h"
#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/system/app.h"
#include "platform/system/settings.h"
#include "platform/tween/tween.h"

using battletest::BattleRun;
using battletest::CardRef;
using battletest::Side;
using game::IndexState;

namespace {

// The first round starts 4000 ms after the pick; its skill cards grow for a
// second, wait, fly and land 3500 ms after the round's start.
void toFirstRoundStart(BattleRun& run, game::game& screen) {
  battletest::startBattle(run.h, screen);
  run.h.wait(4000);
}

}  // namespace

// Counted from the round's start, the checks run at 0 ms, at 3000 ms with the cards gone but the
// casts pending, at 3600 ms just past the landing at 3500, and at 5100 ms just past the next
// round's start at 5000.
TEST(AutomaticBattle, ARoundShowsBothSkillCardsAndLandsThemTogether3500msLater) {
  BattleRun run;
  auto screen = run.open<game::game>();
  toFirstRoundStart(run, *screen);
  ASSERT_EQ(IndexState::Zhh, 1) << "the round ends in the pass of its choices";
  EXPECT_TRUE(battletest::onScreen(*screen->Amb, *screen));
  EXPECT_TRUE(battletest::onScreen(*screen->Amba, *screen));
  // A card's coin shows the frame numbered like the caster's hero ID. OBJls names the bottom row's
  // caster and OBJai the top row's, both set by the time the round counter has risen.
  EXPECT_EQ(screen->Amb->Coin().currentFrame(), screen->record(screen->OBJls).ID.toInt());
  EXPECT_EQ(screen->Amba->Coin().currentFrame(), screen->record(screen->OBJai).ID.toInt());
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  EXPECT_EQ(screen->engine().pendingCasts(Side::Top).size(), 1u);

  run.h.wait(3000);  // the cards have arrived and are taken off; nothing has landed yet
  EXPECT_FALSE(battletest::onScreen(*screen->Amb, *screen));
  EXPECT_FALSE(battletest::onScreen(*screen->Amba, *screen));
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  run.h.wait(600);
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Bottom).empty());
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Top).empty());
  // The landing itself leaves the counter alone. It rose with the choices and rises again only
  // with the next round's.
  EXPECT_EQ(IndexState::Zhh, 1);
  run.h.wait(1500);  // 5000 ms after the round's start the next one begins
  EXPECT_EQ(IndexState::Zhh, 2);
}

TEST(AutomaticBattle, ViewingTapsDuringAFlightLeaveTheChosenCastAlone) {
  BattleRun run;
  auto screen = run.open<game::game>();
  toFirstRoundStart(run, *screen);
  // Taken by value: the pending list is emptied at the landing, and the comparison further down
  // needs the cast exactly as it was first chosen.
  const battle::Cast pending = screen->engine().pendingCasts(Side::Bottom).front();
  const CardRef caster = screen->OBJls;
  const int slot = screen->myAiramfan;
  ASSERT_EQ(pending.casterCard(), caster);
  ASSERT_EQ(pending.slot, slot);

  // Open hero panels of both rows and press their tabs while the cast flies.
  run.h.tap("b3");
  // The waits add up to 1100 + 1100 + 1000 = 3200 ms, which is 300 ms short of the landing. The
  // last 400 ms bring it to 3600, so a longer wait in between would break the "still on its way"
  // check.
  run.h.wait(1100);
  run.h.tap("jnb");
  run.h.tap("a1");
  run.h.wait(1100);
  run.h.tap("jnc");
  // Card names count from 1 and positions from 0, so the tap on "a1" must leave position 0 of the
  // bottom row in the panel, in place of b3.
  EXPECT_EQ(*screen->panelCard(), (CardRef{Side::Bottom, 0}));
  run.h.wait(1000);  // 3.2 s into the round: still on its way
  ASSERT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).front(), pending);
  EXPECT_EQ(screen->OBJls, caster);
  EXPECT_EQ(screen->myAiramfan, slot);
  run.h.wait(400);
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Bottom).empty()) << "the cast landed as chosen";
}

TEST(AutomaticBattle, AnyCardOpensTheViewingPanelFromTheSetUpOnWithItsOwnRowsRecord) {
  BattleRun run(3, /*tier=*/3);
  auto screen = run.open<game::game>();
  run.h.tap("b2");  // while the cards still grow
  run.h.wait(1000);
  EXPECT_TRUE(battletest::onScreen(*screen->Sm, *screen));
  EXPECT_DOUBLE_EQ(screen->Sm->x(), -181);
  const velk::Hero& top = screen->record({Side::Top, 1});
  EXPECT_EQ(screen->Sm->smz().text(), "生命值:" + top.xl.toString());
  // youarr() holds hero ids, so the expected life is built from the unchanged table entry plus the
  // bonus. Tier 3 adds 1200 here, while the quick match adds 600 for the same tier.
  EXPECT_EQ(top.xl.value(), velk::herobject::hero(screen->youarr()[1]).xl.value() + 1200) << "tier 3 bonus";
  run.h.tap("jna");
  EXPECT_FALSE(screen->Sm->gjmb().visible()) << "the automatic battle never offers the use button";
  EXPECT_EQ(screen->shimbA->ggnl().text(), *game::battletext::skillTip(top, 1));
}

TEST(AutomaticBattle, AStunnedHerosCardGivesTheNoticeInsteadOfThePanel) {
  BattleRun run;
  auto screen = run.open<game::game>();
  for (CardRef card : {CardRef{Side::Bottom, 2}, CardRef{Side::Top, 4}}) {
    SCOPED_TRACE(card.side == Side::Bottom ? "own card" : "opponent's card");
    battletest::stun(*screen, card, 2);
    run.h.tap(screen->card(card).name());
    EXPECT_FALSE(battletest::onScreen(*screen->Sm, *screen));
    ASSERT_TRUE(battletest::onScreen(*screen->newggb, *screen));
    EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kStunned);
    run.h.wait(1000);
    run.h.tap("nexta");
    EXPECT_FALSE(battletest::onScreen(*screen->newggb, *screen)) << "the confirm only closes the notice";
    // The same "nexta" button leaves the battle once an end has been announced, so the screen must
    // still have its parent after a mere notice.
    EXPECT_TRUE(screen->parent());
  }
}

TEST(AutomaticBattle, AStunnedHerosCardAfterTheEndLeavesTheEndPopupAsItIs) {
  BattleRun run;
  auto screen = run.open<game::game>();
  battletest::setLives(*screen, Side::Top, 0);
  // One frame is enough for the end to be noticed and announced; no round has to start or finish
  // first.
  run.h.frames(1);
  ASSERT_EQ(screen->newggb->ggnl().text(), game::battletext::kVictory);
  // The stun notice and the end popup share newggb. If this card's tap were still answered,
  // kStunned would replace the victory text and the result would be hidden.
  battletest::stun(*screen, {Side::Bottom, 0}, 3);
  run.h.wait(1000);
  run.h.tap("a1");
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kVictory);
  run.h.tap("nexta");
  EXPECT_EQ(IndexState::pdsy, 1);
}

TEST(AutomaticBattle, TheInterstitialIsAskedForOnceAndShownOnlyWhenReadyOnLeaving) {
  struct Case {
    const char* how;
    bool ready;
    int shows;
  };
  // Whichever way the battle is left, the shows follow readiness alone. The load count stays at 1
  // in each case, so an advert that is not ready is passed over and not asked for again.
  for (const Case c : {Case{"quit", false, 0}, Case{"quit", true, 1}, Case{"popup", true, 1}, Case{"popup", false, 0}}) {
    SCOPED_TRACE(std::string(c.how) + (c.ready ? " ready" : " not ready"));
    BattleRun run;
    auto screen = run.open<game::game>();
    EXPECT_EQ(run.ads->loads, 1);
    EXPECT_EQ(run.ads->unit, platform::interstitialUnitId());
    run.ads->ready = c.ready;
    // Wrapped in std::string because comparing two const char* values with == would compare
    // addresses and not the letters.
    if (std::string(c.how) == "quit") {
      run.h.tap("quitGameBtn");
    } else {
      battletest::setLives(*screen, Side::Bottom, 0);
      run.h.wait(1000);
      run.h.tap("nexta");
    }
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(run.ads->shows, c.shows);
    EXPECT_EQ(run.ads->loads, 1);
  }
}

TEST(AutomaticBattle, TheCoreHeroPickIsThereButNothingReachesIt) {
  BattleRun run;
  auto screen = run.open<game::game>();
  // Both picks start at 10, outside the positions 0 to 4. The later tap on a4 gives 3, its
  // position counted from 0.
  EXPECT_EQ(screen->myhxyx, 10);
  EXPECT_EQ(screen->youhxyx, 10);
  run.h.tap("a3");
  EXPECT_EQ(screen->myhxyx, 10) << "play taps run only the viewing panel";
  // Called by hand because the play taps do not lead to it. From here on a card tap also sets the
  // pick, where the tap on a3 above left it at 10.
  screen->addClickqdhx();
  EXPECT_EQ(screen->Sm->gjmbLabel().text(), game::battletext::kCoreHeroLabel);
  run.h.wait(1000);
  run.h.tap("quita");
  run.h.wait(1000);
  run.h.tap("a4");
  EXPECT_EQ(screen->myhxyx, 3);
  run.h.wait(1000);
  run.h.tap("jna");
  EXPECT_EQ(screen->shimbA->ggnl().text(), game::battletext::kTipOpponent);
}

// --- a whole battle through the automation's `open game` ---------------------

namespace {

// Holds copies of what has to outlive the battle screen. The defaults come back when the screen
// did not open, and Outcome::None then stops the calling test at its first assertion.
struct OpenedBattle {
  battle::Outcome outcome = battle::Outcome::None;
  int pdsy = 0;
  std::string popup;
};

// Builds the whole program state by hand, lets the script open and start the battle, plays it to
// its end and takes everything down again. The seed is the only input, so two calls with the same
// one can be compared.
OpenedBattle playOpenedBattle(std::uint64_t seed) {
  testsupport::Harness h(seed);
  platform::LocalAdvertOptions off;
  off.enabled = false;
  platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>(off));
  auto root = game::startRoot(h.storeDir());
  game::installDriverHooks(h.driver().hooks());
  game::registerBattleScreens();
  // The roster gets deep copies, so that whatever a battle does to these heroes stays out of the
  // shared hero table.
  for (int id : battletest::kRosterIds) IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(id)));

  h.script("open game\nwait 1000\ntap bsGO\nwait 1000\ntap jiaA\n");
  // The opened battle is the root's last child. The plain pointer does not keep it alive, which
  // the expiry check after the confirm depends on.
  auto* screen = dynamic_cast<game::game*>(root->children().back().get());
  // An ASSERT would not compile here, since it returns without a value from a function that has to
  // give one back. That is why a missing screen is tested again below and returned from by hand.
  EXPECT_NE(screen, nullptr);
  std::weak_ptr<const void> screenLife = screen ? screen->life() : std::weak_ptr<const void>{};
  OpenedBattle result;
  if (!screen) return result;
  EXPECT_TRUE(battletest::playToTheEnd(h, *screen, 80 * 6000.0));
  // Outcome and popup text have to be read before the confirm, because the screen is destroyed by
  // it and the pointer must not be used afterwards.
  result.outcome = screen->announced();
  result.popup = screen->newggb->ggnl().text();
  EXPECT_EQ(IndexState::Zhh, 0);
  h.wait(1000);
  h.tap("nexta");
  EXPECT_TRUE(screenLife.expired()) << "the battle took itself off and nothing holds it";
  // Read only after the confirm, since that is the moment the result is handed over.
  result.pdsy = IndexState::pdsy;
  // Root, exit request and adverts are shared by the whole process. Resetting them lets the second
  // battle of the comparison start like the first.
  root->removeFromParent();
  platform::clearExitRequest();
  platform::setAdverts(nullptr);
  return result;
}

}  // namespace

TEST(AutomaticBattle, AWholeBattleFromOpenGameEndsInItsPopupAndHandsOverItsResult) {
  const OpenedBattle first = playOpenedBattle(11);
  ASSERT_NE(first.outcome, battle::Outcome::None);
  switch (first.outcome) {
    case battle::Outcome::Victory:
      EXPECT_EQ(first.popup, game::battletext::kVictory);
      EXPECT_EQ(first.pdsy, 1);
      break;
    case battle::Outcome::Defeat:
      EXPECT_EQ(first.popup, game::battletext::kDefeat);
      EXPECT_EQ(first.pdsy, 2);
      break;
    // None was ruled out by the assertion above, so only the draw is left for this branch, and it
    // hands over 0.
    default:
      EXPECT_EQ(first.popup, game::battletext::kDraw);
      EXPECT_EQ(first.pdsy, 0);
  }
  const OpenedBattle again = playOpenedBattle(11);
  EXPECT_EQ(again.outcome, first.outcome) << "the same seed plays the same battle";
  EXPECT_EQ(again.popup, first.popup);
}

TEST(AutomaticBattle, OpenNeedsTheRootAndARosterOfFive) {
  testsupport::Harness h(1);
  game::installDriverHooks(h.driver().hooks());
  game::registerBattleScreens();
  // There is no root yet, so the shared state is set up directly and the open can be tried with
  // the root alone missing.
  IndexState::setUp(h.storeDir());
  try {
    h.driver().open("game");
    ADD_FAILURE() << "no root: the open must fail";
  } catch (const platform::DriverError& e) {
    EXPECT_NE(std::string(e.what()).find("root"), std::string::npos) << e.what();
  }
  auto root = game::startRoot(h.storeDir());
  // Both battles check the roster before they open, and the text names the screen asked for. The
  // gamesms screen below opens with the same empty roster.
  for (const char* screen : {"game", "fbgame"}) {
    try {
      h.driver().open(screen);
      ADD_FAILURE() << screen << " opened without a roster";
    } catch (const platform::DriverError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("open ") + screen + " needs a roster of five heroes; the roster holds 0");
    }
  }
  h.driver().open("gamesms");
  EXPECT_EQ(root->children().back()->className(), "gamesms");
  root->removeFromParent();
  platform::clearExitRequest();
}
