// What both league battles do alike: the result they hand to the league,
// the round counter they leave, the end popups and what runs after them,
// the tactics pauses and the draw, and leaving with nothing left running.
#include <gtest/gtest.h>

#include <type_traits>

#include "battle_fixture.h"
#include "game/battle/battle_texts.h"
#include "game/battle/engine/tactics.h"
#include "game/battle/fbgame.h"
#include "game/battle/game.h"
#include "platform/tween/tween.h"

using battletest::BattleRun;
using battletest::CardRef;
using battletest::Side;
using game::IndexState;

namespace {

// The fixture is empty and exists to carry the screen type: each TYPED_TEST below runs once per
// entry of Screens and opens its battle as TypeParam.
template <class Screen>
class LeagueBattle : public ::testing::Test {};

using Screens = ::testing::Types<game::game, game::fbgame>;
TYPED_TEST_SUITE(LeagueBattle, Screens);

// Covers the four timers of a battle screen only. Tweens are not timers, so the quit test counts
// those separately with pendingTweenCount().
bool anyTimerRunning(const game::BattleScreen& screen) {
  return screen.timxxx->running() || screen.tmover->running() || screen.mytmover->running() ||
         screen.startTimer->running();
}

// Brings the battle to the moment between a round's choices and their
// landing: the skill cards are on their way.
void toMidFlight(testsupport::Harness& h, game::BattleScreen& screen) {
  battletest::startBattle(h, screen);
  // The first round follows 4000 ms after the tactics pick, so this wait ends about where the
  // first choices are made.
  h.wait(4000);
  // A game::game plays its round by itself, but an fbgame waits for the player, so without this
  // move its round would never set off.
  if (dynamic_cast<game::fbgame*>(&screen)) battletest::commitMove(h, "a1", "jna", "b2");
  h.wait(1500);
}

}  // namespace

// The result lives in IndexState::pdsy: 1 for a victory, 2 for a defeat, 0 for nothing to book. It
// must stay 0 while the popup is up and be written only by the confirm.
TYPED_TEST(LeagueBattle, ClosingTheEndPopupHandsOverTheAnnouncedEnd) {
  struct Case {
    const char* end;
    Side down;
    std::string_view popup;
    int pdsy;
  };
  // The side that is down decides the end: a fallen top row is the player's victory, a fallen
  // bottom row the defeat.
  for (const Case c : {Case{"won", Side::Top, game::battletext::kVictory, 1},
                       Case{"lost", Side::Bottom, game::battletext::kDefeat, 2}}) {
    SCOPED_TRACE(c.end);
    BattleRun run;
    auto screen = run.template open<TypeParam>();
    battletest::startBattle(run.h, *screen);
    battletest::setLives(*screen, c.down, 0);
    run.h.frames(1);
    EXPECT_EQ(screen->gameover(), 1);
    EXPECT_EQ(screen->newggb->ggnl().text(), c.popup);
    EXPECT_EQ(IndexState::pdsy, 0) << "nothing is handed over before the confirm";
    run.h.wait(1000);
    run.h.tap("nexta");
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(IndexState::pdsy, c.pdsy);
    EXPECT_EQ(IndexState::Zhh, 0);
  }
}

TYPED_TEST(LeagueBattle, QuittingHandsOverNothingAlsoWithTheEndPopupUp) {
  for (bool popupUp : {false, true}) {
    SCOPED_TRACE(popupUp ? "end popup up" : "running");
    BattleRun run;
    // With the victory popup up a handover would write 1, and a reset would write 0. Starting from
    // 2 therefore exposes both.
    IndexState::pdsy = 2;  // an earlier result that the league has not booked yet
    auto screen = run.template open<TypeParam>();
    battletest::startBattle(run.h, *screen);
    if (popupUp) {
      battletest::setLives(*screen, Side::Top, 0);
      run.h.frames(1);
      ASSERT_EQ(screen->gameover(), 1);
    }
    run.h.tap("quitGameBtn");
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(IndexState::pdsy, 2);
  }
}

TYPED_TEST(LeagueBattle, TheRoundCounterIsZeroAtTheSetUpAndAfterTheBattle) {
  BattleRun run;
  // Set before the screen opens, so the 0 expected next can only come from the battle's own
  // set-up.
  IndexState::Zhh = 37;  // left behind by some earlier screen
  auto screen = run.template open<TypeParam>();
  EXPECT_EQ(IndexState::Zhh, 0);
  EXPECT_EQ(screen->engine().roundCounter(), 0);
  toMidFlight(run.h, *screen);
  EXPECT_EQ(IndexState::Zhh, 1);
  battletest::setLives(*screen, Side::Bottom, 0);
  run.h.frames(1);
  // The counter drops from 1 to 0 on the very frame that announces the end, not at the confirm.
  // The long wait then shows that the round cut off in mid-flight does not raise it again.
  EXPECT_EQ(IndexState::Zhh, 0);
  run.h.wait(6000);
  EXPECT_EQ(IndexState::Zhh, 0);
  run.h.tap("nexta");
  EXPECT_EQ(IndexState::Zhh, 0);
}

// Each moment leaves different work in progress (tweens, a picker, the countdown, flying cards, an
// open panel), and the quit has to stop all of it. The steps capture nothing, which lets them
// convert to the plain function pointer Step.
TYPED_TEST(LeagueBattle, QuittingLeavesNothingOfTheBattleRunning) {
  using Step = void (*)(testsupport::Harness&, game::BattleScreen&);
  struct Moment {
    const char* name;
    Step reach;
  };
  const Moment moments[] = {
      {"cards growing", [](testsupport::Harness&, game::BattleScreen&) {}},
      {"picker open", [](testsupport::Harness& h, game::BattleScreen&) { h.tap("bsGO"); }},
      {"countdown",
       [](testsupport::Harness& h, game::BattleScreen& s) {
         battletest::startBattle(h, s);
         h.wait(2000);
       }},
      {"mid-flight", toMidFlight},
      {"panel and tip up",
       [](testsupport::Harness& h, game::BattleScreen& s) {
         toMidFlight(h, s);
         h.wait(4000);
         h.tap("a3");
         h.tap("jnb");
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    BattleRun run;
    auto screen = run.template open<TypeParam>();
    m.reach(run.h, *screen);
    run.h.tap("quitGameBtn");
    // Quitting takes the screen off its parent, but the test's own shared pointer keeps it alive,
    // so its timers and board can still be inspected below.
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(IndexState::Zhh, 0);
    EXPECT_FALSE(anyTimerRunning(*screen));
    EXPECT_EQ(platform::pendingTweenCount(), 0u);
    const battletest::Snapshot left = battletest::snapshot(*screen);
    // Compared with itself rather than with a fixed number, because its value differs with the
    // moment of the quit.
    const int ahh = IndexState::Ahh;
    run.h.wait(20000);
    EXPECT_EQ(battletest::snapshot(*screen), left) << "no round and no landing after the quit";
    EXPECT_EQ(IndexState::Zhh, 0);
    EXPECT_EQ(IndexState::Ahh, ahh);
    // Dropping the test's pointer must destroy the screen. A callback, timer or tween that still
    // owned it would keep the weak pointer from expiring.
    std::weak_ptr<TypeParam> gone = screen;
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "nothing of the battle holds on to the screen";
  }
}

TYPED_TEST(LeagueBattle, OnceTheEndIsAnnouncedNothingLandsAndNoRoundOrPickFollows) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  toMidFlight(run.h, *screen);
  // Without casts still on their way the comparison of snapshots below would hold trivially and
  // prove nothing.
  ASSERT_FALSE(screen->engine().pendingCasts(Side::Top).empty());
  battletest::setLives(*screen, Side::Top, 0);
  run.h.frames(1);
  ASSERT_EQ(screen->newggb->ggnl().text(), game::battletext::kVictory);
  // Taken after the end is announced. A late landing, a new round or another pick within the next
  // 12 seconds would make the later snapshot differ.
  const battletest::Snapshot ended = battletest::snapshot(*screen);
  EXPECT_FALSE(anyTimerRunning(*screen));
  run.h.wait(12000);
  EXPECT_EQ(battletest::snapshot(*screen), ended);
  EXPECT_EQ(IndexState::Zhh, 0);
  run.h.tap("nexta");
  EXPECT_EQ(IndexState::pdsy, 1) << "the announced end counts, whatever would have landed";
}

TYPED_TEST(LeagueBattle, AnEndWhileThePickerIsOpenTakesThePickerAway) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  run.h.tap("bsGO");
  run.h.wait(1000);
  ASSERT_TRUE(screen->picker());
  battletest::setLives(*screen, Side::Bottom, 0);
  run.h.frames(1);
  EXPECT_EQ(screen->picker(), nullptr);
  EXPECT_EQ(run.h.tryFind("jiaA"), nullptr);
  // Well past the 4000 ms that lead from a pick to the first round, so a counter still at 0 means
  // that no round was scheduled.
  run.h.wait(10000);
  EXPECT_EQ(screen->engine().roundCounter(), 0);
  EXPECT_EQ(IndexState::Zhh, 0);
}

// The victory takes precedence when both rows fall before the same check, so the order in which
// the two rows are tested matters.
TYPED_TEST(LeagueBattle, BothRowsDownAtOneCheckIsAVictory) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  battletest::setLives(*screen, Side::Top, 0);
  battletest::setLives(*screen, Side::Bottom, -120);
  run.h.frames(1);
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kVictory);
  // The end refreshes the card at once. In a running battle the negative number would stay on the
  // card for one more frame, as the next test shows.
  EXPECT_EQ(screen->card({Side::Bottom, 0}).xl().text(), "0") << "the last look of the board shows no negative life";
  EXPECT_EQ(screen->record({Side::Bottom, 0}).xl.value(), 0);
}

// Within one frame the card takes its text from the raw life before the record is raised to 0. The
// card therefore lags one frame behind: "-120" over a record of 0, then "0".
TYPED_TEST(LeagueBattle, AFallenLifeShowsForOneFrameThenZero) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  screen->engine().row(Side::Top)[2].xl = -120;
  run.h.frames(1);
  EXPECT_EQ(screen->card({Side::Top, 2}).xl().text(), "-120");
  EXPECT_EQ(screen->record({Side::Top, 2}).xl.value(), 0);
  run.h.frames(1);
  EXPECT_EQ(screen->card({Side::Top, 2}).xl().text(), "0");
}

// The notice and the end announcement share the popup newggb. While the notice is up the end must
// wait, or it would overwrite the text, and the confirm meant for the notice would leave the
// battle.
TEST(LeagueBattle, AVictoryWaitsBehindTheStunnedNoticeUntilItIsClosed) {
  BattleRun run;
  auto screen = run.open<game::game>();
  battletest::stun(*screen, {Side::Bottom, 1}, 2);
  run.h.tap("a2");
  ASSERT_EQ(screen->newggb->ggnl().text(), game::battletext::kStunned);
  battletest::setLives(*screen, Side::Top, 0);
  // Several frames pass with the top row down, so the end is held back on each of them and not
  // just on the first.
  run.h.frames(5);
  EXPECT_EQ(screen->gameover(), 0);
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kStunned);
  run.h.wait(1000);
  run.h.tap("nexta");
  EXPECT_NE(screen->parent(), nullptr) << "the notice's confirm only closes it";
  run.h.frames(1);
  EXPECT_EQ(screen->gameover(), 1);
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kVictory);
}

TYPED_TEST(LeagueBattle, ATacticsPickSetsTheTappedOfferAndTheFirstRoundFollows4000msLater) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  run.h.tap("bsGO");
  EXPECT_FALSE(screen->child("bsGO").visible());
  run.h.wait(1000);
  // Read before the tap, because the tap removes the picker and the offer's frame number with it.
  const int frame = screen->picker()->jiaB().currentFrame();
  run.h.tap("jiaB");
  EXPECT_EQ(screen->picker(), nullptr);
  battle::TacticsBonuses expected;
  battle::applyTactics(expected, frame);
  expected.xl = 0;  // a life bonus is added on the next frame and cleared
  run.h.frames(1);
  EXPECT_EQ(screen->engine().bonuses(Side::Bottom), expected);
  // The opponent draws its own bonus at random, so any offer is accepted. A life bonus is already
  // cleared from the bonuses and shows only in the record, as a life 100 above xlsx.
  const battle::TacticsBonuses top = screen->engine().bonuses(Side::Top);
  EXPECT_TRUE(top.fq == 10 || top.fq == 25 || top.gjl == 20 || top.gjl == 50 || top.hj == 30 ||
              screen->record({Side::Top, 0}).xl.value() ==
                  screen->record({Side::Top, 0}).xlsx.value() + 100);

  ASSERT_TRUE(screen->countdown());
  EXPECT_EQ(screen->countdown()->parent(), screen.get());
  EXPECT_DOUBLE_EQ(screen->countdown()->x(), 450);
  EXPECT_DOUBLE_EQ(screen->countdown()->y(), 230);
  // The two waits bracket the 4000 ms: no round has been counted after 3900, and 100 later the
  // countdown is gone and the round has come.
  run.h.wait(3900);
  EXPECT_EQ(IndexState::Zhh, 0);
  run.h.wait(100);
  EXPECT_EQ(screen->countdown()->parent(), nullptr);
  if constexpr (std::is_same_v<TypeParam, game::game>) {
    EXPECT_EQ(screen->engine().roundCounter(), 1) << "the first round has been played";
  } else {
    EXPECT_FALSE(screen->engine().readyTokens(Side::Bottom).empty()) << "the first round waits for the player";
  }
}

// A battle nobody can win: the tactics picker comes back after rounds 10, 19,
// 28, 37, 46 and 55 (the watch adds 1 at each mark), and the 74th round end
// brings the counter to 80, the draw.
TYPED_TEST(LeagueBattle, TacticsPausesAfterRounds10To55AndTheDrawAt80) {
  BattleRun run;
  auto screen = run.template open<TypeParam>();
  battletest::setLives(*screen, Side::Bottom, 1e12, 1e12);
  battletest::setLives(*screen, Side::Top, 1e12, 1e12);
  // This test makes no moves. With no hero of the player's row ever ready, an fbgame's rounds go
  // on without waiting for one.
  if (dynamic_cast<game::fbgame*>(screen.get())) battletest::neverReady(*screen, Side::Bottom);
  battletest::startBattle(run.h, *screen);

  int rounds = 0;
  // The number of rounds is derived from how far the counter rises per frame, since the counter
  // also takes steps that are not rounds.
  int counter = IndexState::Zhh;
  std::vector<int> pausedAfter, counterAtPause;
  bool pickerWasOpen = false;
  // A bound of 18000 frames, ten minutes at 30 frames a second, so that a battle that never draws
  // fails instead of hanging.
  for (int tick = 0; tick < 30 * 600 && screen->gameover() == 0; ++tick) {
    run.h.frames(1);
    const bool pickerOpen = screen->picker() != nullptr;
    if (screen->gameover()) {
      // The end has already reset IndexState::Zhh to 0, so the usual difference would be negative.
      // The last step is measured up to 80 instead: from 79 it adds 1.
      rounds += 80 - counter;  // the round end that reached the draw
      break;
    }
    const int rose = IndexState::Zhh - counter;
    counter = IndexState::Zhh;
    if (pickerOpen && !pickerWasOpen) {
      // If the counter goes from 9 to 11 in the frame that opens the picker, rose is 2 and one
      // round is added. If it goes from 10 to 11, none is.
      rounds += rose - 1;  // the watch's own step past the mark
      pausedAfter.push_back(rounds);
      counterAtPause.push_back(counter);
    } else {
      rounds += rose;
    }
    // The offer is tapped only once the picker's own tween has ended.
    if (pickerOpen && !platform::isTweening(*screen->picker())) run.h.tap("jiaA");
    // Read again after the tap, which may just have closed the picker; the next opening then
    // counts as a new pause.
    pickerWasOpen = screen->picker() != nullptr;
  }
  EXPECT_EQ(pausedAfter, (std::vector<int>{10, 19, 28, 37, 46, 55}));
  // From 11 to 21 the counter takes ten steps, nine of them rounds, hence 10 and then 19. After
  // the sixth pause it stands at 61 with 55 rounds played, and the 19 steps left to 80 make 74.
  EXPECT_EQ(counterAtPause, (std::vector<int>{11, 21, 31, 41, 51, 61}));
  ASSERT_EQ(screen->gameover(), 1);
  EXPECT_EQ(rounds, 74);
  battletest::expectTheDrawHandsOverNothing(run.h, *screen);
}
