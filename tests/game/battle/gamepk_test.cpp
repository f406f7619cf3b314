// The quick match: two players on one device move by hand in turn, the
// bottom row first. Set-up and start, the hand-over between the rows, the
// target kinds and areas, the passes of a row with nothing usable, the
// countdowns and the draw, the end and its result, leaving at any moment,
// and two skill cards in the air at once.
#include "game/battle/gamepk.h"

#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.h"
#include "game/battle/battle_texts.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/tween/tween.h"
#include "platform/value/value.h"

using battletest::BattleRun;
using battletest::cardName;
using battletest::CardRef;
using battletest::kTabs;
using battletest::Side;
using battletest::row;
using game::IndexState;

namespace {

// Shorthands for the cards of the bottom and the top row. Positions count from 0 and card names
// from 1, so A(0) is the card "a1" and B(2) is "b3".
CardRef A(int p) { return {Side::Bottom, p}; }
CardRef B(int p) { return {Side::Top, p}; }

// Common ground of the quick match tests. A test calls open() first, since screen is null until
// then, arranges heroes with put() and idle(), lets start() run to the first round, and plays with
// choose() and move(). The heroes dealt are random, so a test that needs a certain skill has to
// place its hero itself.
class QuickMatchBattle : public ::testing::Test {
 public:
  void open() { screen = run.open<game::gamepk>(); }

  // Start button, countdown, and the first round.
  void start() {
    run.h.tap("bsGO");
    run.h.wait(game::BattleScreen::kStartDelayMs);
  }

  // Puts hero `id` of the table on the card, as the set-up would have.
  void put(CardRef card, int id) {
    // A reference into the engine's own row, so the assignment below replaces the hero the running
    // match uses. The skills come fresh from the table, which undoes an earlier idle() for this
    // card.
    velk::Hero& record = screen->engine().row(card.side)[static_cast<std::size_t>(card.position)];
    record = velk::deepCopy(velk::herobject::hero(id));
    // A count above 0 in wd makes a hero invincible, so clearing it makes sure the placed hero can
    // be hit.
    record.wd = 0;
    // The card's frame is the hero's id, as the set-up leaves it; without this line card and
    // record would disagree.
    screen->card(card).gotoAndStop(id);
  }
  velk::Hero& hero(CardRef card) {
    return screen->engine().row(card.side)[static_cast<std::size_t>(card.position)];
  }
  // Every skill of the row cools down for ever, but `except`.
  void idle(Side side, std::optional<CardRef> except = std::nullopt) {
    for (int p = 0; p < 5; ++p) {
      // The exception is for the whole hero: all its skills stay as they were.
      if (except && *except == CardRef{side, p}) continue;
      // A default-built Num replaces the count of rounds. The draw test relies on it keeping both
      // rows stuck for 64 rounds on end.
      for (velk::Skill& skill : hero({side, p}).skills) skill.jncd = velk::Num();
    }
  }

  void openPanel(CardRef card) {
    run.h.tap(cardName(card));
    // Gives the panel a second to arrive before its tabs are tapped. The match clock runs on
    // meanwhile, so each openPanel(), choose() and move() costs 1000 ms that the timings below
    // must count.
    run.h.wait(1000);
  }
  // The mover's choice up to the use button.
  void choose(CardRef caster, int slot) {
    openPanel(caster);
    // Slots count from 1 and the tab list from 0: slot 2 is pressed through kTabs[1].
    run.h.tap(kTabs[slot - 1]);
    run.h.tap("gjmb");
  }
  // Returns right after the target tap, when the skill card has only begun its way. A test that
  // wants to see the effect has to wait for the landing.
  void move(CardRef caster, int slot, CardRef target) {
    choose(caster, slot);
    run.h.tap(cardName(target));
  }

  std::vector<CardRef> marked() const { return battletest::marked(*screen); }
  // Being on the screen's display list is not enough, as the panel may stand far off to the left.
  // In the automatic battle its place in view is x -181, well right of the -1000 limit.
  bool panelUp() const { return battletest::onScreen(*screen->Sm, *screen) && screen->Sm->x() > -1000; }
  bool useButton() const { return panelUp() && screen->Sm->gjmb().visible(); }
  // Plain numbers in position order, so index p belongs to A(p) or B(p) and the list keeps the old
  // lives when the match goes on.
  std::vector<double> lives(Side side) {
    std::vector<double> l;
    for (int p = 0; p < 5; ++p) l.push_back(hero({side, p}).xl.value());
    return l;
  }

  // Declared before screen so that it is destroyed after it: the test's hold on the match is
  // dropped while the harness still exists.
  BattleRun run;
  std::shared_ptr<game::gamepk> screen;
};

// Covers the round timer, the start timer and the countdown's own timer. The countdown may be
// null, so it is tested before its timer is read.
bool anyTimerRunning(const game::BattleScreen& s) {
  return s.timxxx->running() || s.startTimer->running() || (s.countdown() && s.countdown()->timsta->running());
}

// ---------------------------------------------------------------- set-up and start

// A round counter left behind by an earlier screen would bring the countdowns
// and the draw that many rounds early: the match counts from 0.
TEST_F(QuickMatchBattle, ALeftoverRoundCounterIsSetBackTo0) {
  IndexState::Zhh = 7;
  open();
  EXPECT_EQ(IndexState::Zhh, 0);
  EXPECT_EQ(screen->engine().roundCounter(), 0);
}

TEST_F(QuickMatchBattle, TenDifferentHeroesFromOneTo25WithTheTableValuesAtTierOne) {
  open();
  std::set<int> ids;
  for (Side side : {Side::Bottom, Side::Top}) {
    for (int p = 0; p < 5; ++p) {
      const velk::Hero& h = screen->record({side, p});
      const int id = h.ID.toInt();
      ids.insert(id);
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 25);
      EXPECT_EQ(screen->card({side, p}).currentFrame(), id);
      EXPECT_EQ(id, (side == Side::Bottom ? screen->myarr : screen->youarr())[static_cast<std::size_t>(p)]);
      EXPECT_TRUE(h.xl == velk::herobject::hero(id).xl);
    }
  }
  // A set drops duplicates, so ten entries prove that no hero appears twice, neither within a row
  // nor across the two.
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(IndexState::Ahh, 1);
  EXPECT_EQ(IndexState::Bhh, 0);
}

TEST_F(QuickMatchBattle, TheStartRunsTheCountdownAloneAndTheFirstRoundFollows4000msLater) {
  open();
  run.h.tap("a1");
  run.h.tap("b1");
  EXPECT_FALSE(panelUp()) << "no card answers before the first round";
  run.h.wait(500);
  run.h.tap("bsGO");  // while the cards are still popping in
  EXPECT_FALSE(run.h.tryFind("bsGO")) << "the start button hides";
  ASSERT_NE(screen->countdown(), nullptr);
  EXPECT_TRUE(battletest::onScreen(*screen->countdown(), *screen));
  EXPECT_DOUBLE_EQ(screen->countdown()->x(), 450);
  EXPECT_EQ(screen->picker(), nullptr) << "no tactics pick in a quick match";
  run.h.tap("a1");
  EXPECT_FALSE(panelUp()) << "nor during the countdown";
  // 3900 ms after the start tap nobody may move yet; the next 100 ms complete the 4000 ms delay
  // and give the bottom row the move.
  run.h.wait(3900);
  EXPECT_FALSE(screen->moving());
  run.h.wait(100);
  EXPECT_EQ(screen->moving(), Side::Bottom);
  EXPECT_FALSE(screen->engine().readyTokens(Side::Bottom).empty());
  EXPECT_EQ(IndexState::Ahh, 1);
}

// The amounts a tier adds to the table values, not the values that result.
struct TierCase {
  std::string name;
  int tier;
  double xl, fq, wlsh;
};

class QuickMatchTier : public ::testing::TestWithParam<TierCase> {};

TEST_P(QuickMatchTier, StrengthensTheTopRowOnly) {
  const TierCase& c = GetParam();
  BattleRun run(3, c.tier);
  auto screen = run.open<game::gamepk>();
  for (int p = 0; p < 5; ++p) {
    const velk::Hero& top = screen->record(B(p));
    const velk::Hero& table = velk::herobject::hero(top.ID.toInt());
    EXPECT_DOUBLE_EQ(top.xl.value(), table.xl.value() + c.xl);
    EXPECT_DOUBLE_EQ(top.xlsx.value(), table.xlsx.value() + c.xl);
    EXPECT_DOUBLE_EQ(top.wlsh.value(), table.wlsh.value() + c.wlsh);
    // A table hero may have no fq at all. A tier without a bonus must leave it absent, while a
    // bonus must bring the field into being. For such a hero only its presence is checked, not the
    // amount.
    if (table.fq.isAbsent()) {
      EXPECT_EQ(top.fq.isAbsent(), c.fq == 0);
    } else {
      EXPECT_DOUBLE_EQ(top.fq.value(), table.fq.value() + c.fq);
    }
    const velk::Hero& bottom = screen->record(A(p));
    EXPECT_TRUE(bottom.xl == velk::herobject::hero(bottom.ID.toInt()).xl);
    EXPECT_TRUE(bottom.wlsh == velk::herobject::hero(bottom.ID.toInt()).wlsh);
  }
}

// Tiers 0 and 5 lie outside the known range and must add nothing, just like tier 1.
INSTANTIATE_TEST_SUITE_P(QuickMatchBattle, QuickMatchTier,
                         ::testing::Values(TierCase{"Tier1", 1, 0, 0, 0}, TierCase{"Tier2", 2, 300, 20, 30},
                                           TierCase{"Tier3", 3, 600, 50, 60}, TierCase{"Tier4", 4, 2200, 200, 220},
                                           TierCase{"Tier0", 0, 0, 0, 0}, TierCase{"Tier5", 5, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<TierCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- the hand-over

TEST_F(QuickMatchBattle, TheMovePassesFromTheBottomRowToTheTopRowAndTheRoundEndGivesItBack) {
  open();
  put(A(0), 1);  // slot 1: at an opponent
  put(B(2), 22);
  start();

  openPanel(B(2));  // the other row's card: viewing only
  run.h.tap("jna");
  EXPECT_FALSE(useButton());
  run.h.tap("quita");
  run.h.wait(1000);
  // The target tap hands over at once, without waiting for the landing: Ahh falls to 0 and Bhh
  // rises to 1. Zhh stays at 0 because a round is complete only when both rows have had their
  // turn.
  move(A(0), 1, B(2));
  EXPECT_EQ(screen->moving(), Side::Top);
  EXPECT_EQ(IndexState::Ahh, 0);
  EXPECT_EQ(IndexState::Bhh, 1);
  EXPECT_EQ(IndexState::Zhh, 0);

  openPanel(A(0));  // now the bottom row's cards are the view-only ones
  run.h.tap("jnb");
  EXPECT_FALSE(useButton());
  run.h.tap("quita");
  run.h.wait(1000);
  choose(B(2), 1);
  EXPECT_EQ(marked(), row(Side::Bottom));
  run.h.tap("a4");
  EXPECT_FALSE(screen->moving());
  EXPECT_EQ(IndexState::Ahh, 1);
  EXPECT_EQ(IndexState::Bhh, 0);
  EXPECT_EQ(IndexState::Zhh, 1) << "the top row's target tap ends the round";
  EXPECT_TRUE(screen->engine().readyTokens(Side::Bottom).empty()) << "the lists are emptied";

  run.h.tap("a2");
  run.h.tap("b2");
  EXPECT_FALSE(panelUp()) << "no card answers in the pause";
  run.h.wait(game::BattleScreen::kRoundPauseMs);
  EXPECT_EQ(screen->moving(), Side::Bottom);
}

// A row with nothing usable gives up its move: the bottom row's gap hands the
// move to the top row at once, the top row's ends the round at once.
TEST_F(QuickMatchBattle, ARowWithNothingUsablePassesAtOnce) {
  open();
  // Done before the start, so the very first round already finds the bottom row stuck and must
  // pass it over by itself.
  idle(Side::Bottom);
  put(B(0), 1);
  start();
  EXPECT_EQ(screen->moving(), Side::Top) << "the bottom row passed without a tap";
  EXPECT_EQ(IndexState::Ahh, 0);
  choose(B(0), 1);
  EXPECT_EQ(marked(), row(Side::Bottom)) << "the top row's opponents are the bottom cards";
  run.h.tap("a3");
  EXPECT_EQ(IndexState::Zhh, 1);

  // Set during the pause after round 1. The next round therefore finds both rows stuck, and from
  // then on the counter rises by one per pause without a tap.
  idle(Side::Top);
  run.h.wait(game::BattleScreen::kRoundPauseMs);
  EXPECT_FALSE(screen->moving()) << "neither row can move: the round passes";
  EXPECT_EQ(IndexState::Zhh, 2);
  run.h.wait(game::BattleScreen::kRoundPauseMs);
  EXPECT_EQ(IndexState::Zhh, 3);
}

TEST_F(QuickMatchBattle, AfterTheBottomMoveATopRowWithNothingUsableEndsTheRoundBeforeTheCardLands) {
  open();
  put(A(0), 1);
  idle(Side::Top);
  start();
  // Taken before the move, because the counter already shows the finished round while this life is
  // still whole. Only the 4000 ms wait brings the loss.
  const double before = hero(B(1)).xl.value();
  move(A(0), 1, B(1));
  EXPECT_EQ(IndexState::Zhh, 1);
  EXPECT_DOUBLE_EQ(hero(B(1)).xl.value(), before) << "not landed yet";
  run.h.wait(4000);
  EXPECT_LT(hero(B(1)).xl.value(), before);
}

// ---------------------------------------------------------------- targets

struct KindCase {
  std::string name;
  Side mover;
  int heroId, slot;
  std::vector<CardRef> offered;  // caster at position 1 of its row
  CardRef target;
};

class QuickMatchTargets : public QuickMatchBattle, public ::testing::WithParamInterface<KindCase> {};

TEST_P(QuickMatchTargets, TheUseButtonOffersTheKindsCardsAndTheSkillLandsOnTheTapped) {
  const KindCase& c = GetParam();
  open();
  const CardRef caster{c.mover, 1};
  put(caster, c.heroId);
  // With the bottom row stuck, the top row has the move right from the first round.
  if (c.mover == Side::Top) idle(Side::Bottom);
  start();
  for (CardRef card : row(Side::Bottom)) hero(card).xl = 1000;  // room for heals
  for (CardRef card : row(Side::Top)) hero(card).xl = 1000;
  ASSERT_EQ(screen->moving(), c.mover);
  choose(caster, c.slot);
  EXPECT_EQ(marked(), c.offered);
  // The whole record is compared as text, so damage, a heal or any other effect counts as a
  // change. The test need not know what the chosen skill does.
  const std::string before = platform::encodeJson(velk::heroToValue(hero(c.target)));
  run.h.tap(cardName(c.target));
  EXPECT_TRUE(marked().empty());
  run.h.wait(4000);
  EXPECT_NE(platform::encodeJson(velk::heroToValue(hero(c.target))), before) << "the skill landed on the tapped card";
  EXPECT_TRUE(hero(caster).skill(c.slot).jncd == hero(caster).skill(c.slot).jncdsx) << "its cooldown started";
}

// Each kind is tried from both rows. "Opponent" and "own row" must turn round with the mover, and
// a skill on itself offers just the caster at position 1.
INSTANTIATE_TEST_SUITE_P(
    QuickMatchBattle, QuickMatchTargets,
    ::testing::Values(KindCase{"BottomAtAnOpponent", Side::Bottom, 22, 1, row(Side::Top), B(3)},
                      KindCase{"BottomOnItself", Side::Bottom, 23, 2, {A(1)}, A(1)},
                      KindCase{"BottomOnItsOwnRow", Side::Bottom, 18, 2, row(Side::Bottom), A(4)},
                      KindCase{"TopAtAnOpponent", Side::Top, 22, 1, row(Side::Bottom), A(0)},
                      KindCase{"TopOnItself", Side::Top, 23, 2, {B(1)}, B(1)},
                      KindCase{"TopOnItsOwnRow", Side::Top, 18, 2, row(Side::Top), B(2)}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(QuickMatchBattle, ASkillForAnyoneOffersAllTenCards) {
  open();
  put(A(1), 22);
  // The kind is changed on the live record: jf 3 is what makes all cards valid targets.
  hero(A(1)).skill(1).jf = 3;
  start();
  choose(A(1), 1);
  // The comparison is sensitive to order, so the expected list runs through the bottom row first
  // and the top row after it.
  std::vector<CardRef> all = row(Side::Bottom);
  for (CardRef card : row(Side::Top)) all.push_back(card);
  EXPECT_EQ(marked(), all);
}

// One area shot at the top row. The string has one character per position, with a dot for a hero
// that can be hit.
struct AreaCase {
  std::string name;
  int heroId, slot;          // the bottom caster at a1
  std::string invincible;    // per top position: 'i' invincible
  int target;                // top position tapped
  std::vector<int> reached;  // top positions whose life fell
};

class QuickMatchAreas : public QuickMatchBattle, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(QuickMatchAreas, ReachTheTargetAndItsExistingOpenNeighbours) {
  const AreaCase& c = GetParam();
  open();
  put(A(0), c.heroId);
  idle(Side::Top);
  start();
  for (int p = 0; p < 5; ++p) {
    put(B(p), 3);  // a plain target hero, copied five times
    // Has to follow put(), which clears wd.
    hero(B(p)).wd = c.invincible[static_cast<std::size_t>(p)] == 'i' ? 3 : 0;
  }
  // Needed a second time, because put() gave the five heroes fresh skills. With the top row stuck
  // again, nothing but the bottom move touches the lives compared here.
  idle(Side::Top);
  const std::vector<double> before = lives(Side::Top);
  move(A(0), c.slot, B(c.target));
  run.h.wait(4000);
  std::vector<int> reached;
  for (int p = 0; p < 5; ++p)
    if (lives(Side::Top)[static_cast<std::size_t>(p)] < before[static_cast<std::size_t>(p)]) reached.push_back(p);
  EXPECT_EQ(reached, c.reached);
}

// With ".i..." and target 2, the area covers 1, 2 and 3, position 1 is skipped and {2, 3} remains.
// At an end the missing neighbour simply drops out, so target 0 gives {0, 1}. An invincible target
// may still be tapped: it stays whole and the others in the area are hit.
INSTANTIATE_TEST_SUITE_P(
    QuickMatchBattle, QuickMatchAreas,
    ::testing::Values(AreaCase{"ThreeInTheMiddle", 13, 1, ".....", 2, {1, 2, 3}},
                      AreaCase{"ThreeAtTheLeftEnd", 13, 1, ".....", 0, {0, 1}},
                      AreaCase{"ThreeAtTheRightEnd", 13, 1, ".....", 4, {3, 4}},
                      AreaCase{"ThreeSkipsAnInvincibleNeighbour", 13, 1, ".i...", 2, {2, 3}},
                      AreaCase{"ThreeWithBothNeighboursInvincible", 13, 1, ".i.i.", 2, {2}},
                      AreaCase{"FiveSkipsTheInvincible", 20, 1, "i..i.", 2, {1, 2, 4}},
                      AreaCase{"FiveOnAnInvincibleTargetReachesTheOthers", 20, 1, "..i..", 2, {0, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(QuickMatchBattle, AnAreaThreeSkillStartsItsCooldown) {
  open();
  put(A(2), 7);  // slot 1: a stun on the target and its neighbours
  idle(Side::Top);
  start();
  move(A(2), 1, B(4));
  run.h.wait(4000);
  EXPECT_TRUE(hero(A(2)).skill(1).jncd == hero(A(2)).skill(1).jncdsx);
  EXPECT_TRUE(hero(B(4)).wshj == 2);
  EXPECT_TRUE(hero(B(3)).wshj == 2);
  // Target 4 has only position 3 beside it; position 2 is two away and must stay without a stun.
  EXPECT_TRUE(hero(B(2)).wshj == 0);
}

TEST_F(QuickMatchBattle, AnOwnRowAreaFiveSkillReachesAllFiveOfTheCastersRow) {
  open();
  put(A(0), 10);  // slot 3: invincibility for the whole own row
  idle(Side::Top);
  start();
  // A fallen hero stands in the row on purpose: the loop below expects it to receive the
  // invincibility like the four others.
  hero(A(3)).xl = 0;
  move(A(0), 3, A(2));
  run.h.wait(4000);
  for (int p = 0; p < 5; ++p) EXPECT_TRUE(hero(A(p)).wd > 0) << p;
}

// ---------------------------------------------------------------- the panel

TEST_F(QuickMatchBattle, AFallenHerosCardOpensTheViewOnlyPanelAndAStunnedOneTheNotice) {
  open();
  put(A(0), 1);
  put(A(1), 22);
  start();
  // Life is set to 0 after the start, so the bottom row is already choosing and the card must be
  // judged by the hero's present state.
  hero(A(1)).xl = 0;
  openPanel(A(1));
  run.h.tap("jna");
  EXPECT_FALSE(useButton()) << "a fallen hero never casts";
  run.h.tap("quita");
  run.h.wait(1000);
  hero(A(0)).wshj = 2;
  run.h.tap("a1");
  EXPECT_FALSE(battletest::onScreen(*screen->Sm, *screen));
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kStunned);
  run.h.wait(1000);
  run.h.tap("nexta");
  EXPECT_TRUE(screen->parent()) << "the notice only closes";
}

TEST_F(QuickMatchBattle, ACoolingSkillShowsItsRoundsAndNoUseButton) {
  open();
  put(A(0), 1);
  start();
  // Only slot 2 cools down. The tip ends with this count of 3, while slot 1 of the same hero must
  // keep its use button.
  hero(A(0)).skill(2).jncd = 3;
  openPanel(A(0));
  run.h.tap("jnb");
  EXPECT_EQ(screen->shimbA->ggnl().text(), "提示：此技能目前不能使用．技能CD时间3");
  EXPECT_FALSE(useButton());
  run.h.tap("jna");
  EXPECT_TRUE(useButton());
}

// ---------------------------------------------------------------- landings that leave a row stuck

TEST_F(QuickMatchBattle, ATopRowWhoseLastUsableHeroIsStunnedByALandingPasses) {
  open();
  put(A(0), 6);  // slot 2: 3 rounds of stun
  // B(2) is the only top hero left with usable skills, so the stun about to land takes the row's
  // last choice away.
  idle(Side::Top, B(2));
  start();
  move(A(0), 2, B(2));
  ASSERT_EQ(screen->moving(), Side::Top);
  openPanel(B(2));  // the top player is still choosing when the card lands
  run.h.tap("jna");
  EXPECT_TRUE(useButton());
  // Together with the second spent in openPanel() this makes 4000 ms since the bottom row's target
  // tap, enough for the landing.
  run.h.wait(3000);
  EXPECT_TRUE(hero(B(2)).wshj == 2) << "stunned, and counted down once by the round end that followed";
  EXPECT_FALSE(screen->moving()) << "nothing is left to choose: the round ends instead of waiting";
  EXPECT_FALSE(screen->Sm->gjmb().visible());
  EXPECT_EQ(IndexState::Zhh, 1);
  EXPECT_EQ(IndexState::Ahh, 1);
  run.h.wait(game::BattleScreen::kRoundPauseMs);
  EXPECT_EQ(screen->moving(), Side::Bottom) << "the match goes on";
}

TEST_F(QuickMatchBattle, ATopRowWhoseLastUsableHeroFallsPassesAlsoWhileItsTargetsAreOffered) {
  open();
  put(A(0), 22);
  put(B(2), 22);
  idle(Side::Top, B(2));
  start();
  // With a life of 1 the hit is sure to fell the hero who is just choosing a target. The match
  // goes on because four top heroes still stand.
  hero(B(2)).xl = 1;  // the other top heroes stay up: no end yet
  move(A(0), 1, B(2));
  choose(B(2), 1);
  EXPECT_EQ(marked(), row(Side::Bottom));
  run.h.wait(3000);
  EXPECT_TRUE(marked().empty());
  EXPECT_FALSE(screen->moving());
  EXPECT_EQ(IndexState::Zhh, 1);
  // The offered targets are gone and the round is in its pause, so this tap must neither complete
  // the old move nor open a panel.
  run.h.tap("a1");
  EXPECT_FALSE(panelUp());
}

TEST_F(QuickMatchBattle, AStunnedCasterWithOthersStillUsableSendsTheTopPlayerBackToTheCards) {
  open();
  put(A(0), 6);
  put(B(2), 22);
  idle(Side::Top, B(2));
  // Comes after idle(), so the fresh copy gives the top row a second usable hero. It only writes
  // the record and leaves the card's frame as it was.
  hero(B(3)) = velk::deepCopy(velk::herobject::hero(1));  // slot 1 at an opponent, ready
  start();
  move(A(0), 2, B(2));
  choose(B(2), 1);
  run.h.wait(3000);
  EXPECT_TRUE(marked().empty()) << "the stunned caster's targets are taken back";
  EXPECT_EQ(screen->moving(), Side::Top);
  // The row still has the move after losing its first caster, and a complete choice by another
  // hero ends the round as usual.
  move(B(3), 1, A(1));
  EXPECT_EQ(IndexState::Zhh, 1);
}

// ---------------------------------------------------------------- two flights at once

TEST_F(QuickMatchBattle, BothRowsCardsFlyAtOnceAndEachLandsOnceWithItsOwnMove) {
  open();
  put(A(0), 22);
  put(B(4), 25);
  start();
  // Copied before either move, so each landing can be checked against a life that neither card has
  // touched.
  const std::vector<double> top = lives(Side::Top), bottom = lives(Side::Bottom);
  move(A(0), 1, B(3));
  run.h.wait(1000);
  move(B(4), 1, A(2));  // the bottom card is still on its way
  EXPECT_TRUE(battletest::onScreen(*screen->Amb, *screen));
  EXPECT_TRUE(battletest::onScreen(*screen->Amba, *screen));
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  EXPECT_EQ(screen->engine().pendingCasts(Side::Top).size(), 1u);
  // The top player's choice took 1000 ms itself, so 1000 + 1000 + 2100 = 4100 ms have passed since
  // the bottom tap but only 2100 since the top one. The bottom card is down and the top card still
  // flies; the next 2000 ms bring that one to 4100 too.
  run.h.wait(2100);
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Bottom).empty()) << "the bottom move landed 4 s after its tap";
  EXPECT_LT(hero(B(3)).xl.value(), top[3]);
  EXPECT_FALSE(battletest::onScreen(*screen->Amb, *screen));
  EXPECT_TRUE(battletest::onScreen(*screen->Amba, *screen));
  EXPECT_DOUBLE_EQ(hero(A(2)).xl.value(), bottom[2]);
  run.h.wait(2000);
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Top).empty());
  EXPECT_LT(hero(A(2)).xl.value(), bottom[2]);
  const std::vector<double> landed = lives(Side::Bottom);
  // The round ended with the top row's tap, and without another tap nobody casts. A life that
  // changed now could only come from a move landing twice.
  run.h.wait(4000);
  EXPECT_EQ(lives(Side::Bottom), landed) << "each move lands once";
}

// ---------------------------------------------------------------- the watch

// A match nobody can win and nobody can move in: each round passes at once.
// The countdown comes after rounds 10, 19, 28, 37, 46 and 55 (the watch adds
// 1 at each mark), and the draw after round 64, when the counter reaches 70.
TEST_F(QuickMatchBattle, CountdownsAfterRounds10To55AndTheDrawAt70) {
  open();
  idle(Side::Bottom);
  idle(Side::Top);
  run.h.tap("bsGO");
  run.h.wait(game::BattleScreen::kStartDelayMs);
  int counter = IndexState::Zhh, rounds = counter;  // the first round has passed already
  std::vector<int> countdownAfter;
  // Starts as true so that the start's own countdown, which may still be up, is not taken for one
  // of the watch's.
  bool countdownWasUp = true;
  // The limit of 18000 frames ends the loop even if the draw never comes; the assertion on
  // gameover() then reports it.
  for (int tick = 0; tick < 30 * 600 && screen->gameover() == 0; ++tick) {
    run.h.frames(1);
    const bool countdownUp = screen->countdown() && battletest::onScreen(*screen->countdown(), *screen);
    if (screen->gameover()) {
      // The counter goes back to 0 with the end, so its last rise cannot be read off. The rounds
      // still due are taken as the distance from the last value seen to 70.
      rounds += 70 - counter;
      break;
    }
    const int rose = IndexState::Zhh - counter;
    counter = IndexState::Zhh;
    if (countdownUp && !countdownWasUp) {
      EXPECT_EQ(screen->picker(), nullptr);
      // When a countdown appears, the rise holds the watch's extra 1, which is no round. After
      // round 10 the counter goes on to 11, so nine more rounds reach 20, giving round 19. Six
      // such steps explain the end: 64 rounds + 6 = 70.
      rounds += rose - 1;
      countdownAfter.push_back(rounds);
    } else {
      rounds += rose;
    }
    countdownWasUp = countdownUp;
  }
  EXPECT_EQ(countdownAfter, (std::vector<int>{10, 19, 28, 37, 46, 55}));
  ASSERT_EQ(screen->gameover(), 1);
  EXPECT_EQ(rounds, 64);
  battletest::expectTheDrawHandsOverNothing(run.h, *screen);
}

// Which rows fall and what must follow: the popup's text and the result handed over, 1 for a
// victory and 2 for a defeat.
struct EndCase {
  std::string name;
  bool bottomDown, topDown;
  std::string_view popup;
  int pdsy;
};

class QuickMatchEnds : public QuickMatchBattle, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuickMatchEnds, TheConfirmHandsOverTheAnnouncedEnd) {
  const EndCase& c = GetParam();
  open();
  start();
  if (c.bottomDown) battletest::setLives(*screen, Side::Bottom, 0);
  // No frame passes between the two calls, so in the third case a single check finds both rows
  // down. It must announce the victory, which puts the fallen top row first.
  if (c.topDown) battletest::setLives(*screen, Side::Top, 0);
  run.h.frames(1);
  ASSERT_EQ(screen->gameover(), 1);
  EXPECT_EQ(screen->newggb->ggnl().text(), c.popup);
  EXPECT_EQ(IndexState::Zhh, 0);
  EXPECT_EQ(IndexState::pdsy, 0) << "nothing before the confirm";
  run.h.wait(1000);
  run.h.tap("nexta");
  EXPECT_EQ(screen->parent(), nullptr);
  EXPECT_EQ(IndexState::pdsy, c.pdsy);
  EXPECT_EQ(IndexState::Zhh, 0);
  EXPECT_EQ(run.ads->shows + run.ads->loads, 0) << "no advert";
}

INSTANTIATE_TEST_SUITE_P(
    QuickMatchBattle, QuickMatchEnds,
    ::testing::Values(EndCase{"TopRowDown", false, true, game::battletext::kVictory, 1},
                      EndCase{"BottomRowDown", true, false, game::battletext::kDefeat, 2},
                      EndCase{"BothDownAtOneCheckIsAVictory", true, true, game::battletext::kVictory, 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(QuickMatchBattle, OnceTheEndPopupIsUpNoMoveTargetCountdownOrRoundRuns) {
  open();
  put(A(0), 22);
  start();
  move(A(0), 1, B(0));
  // Leaves the match in its busiest state: the bottom card is in the air and the top row's targets
  // are on offer when the end comes.
  choose(B(1), 1);  // whatever it is, the top player is choosing
  battletest::setLives(*screen, Side::Bottom, 0);
  run.h.frames(1);
  ASSERT_EQ(screen->gameover(), 1);
  EXPECT_TRUE(marked().empty());
  const battletest::Snapshot ended = battletest::snapshot(*screen);
  // tapIf, because a card need not be there to tap once the popup is up.
  run.h.tapIf("b2");
  run.h.tapIf("a1");
  EXPECT_FALSE(useButton());
  // Far longer than the flight and the start delay. The card that was under way must not land, and
  // no round may start behind the popup.
  run.h.wait(20000);
  EXPECT_EQ(battletest::snapshot(*screen), ended);
  EXPECT_EQ(screen->countdown(), nullptr);
  EXPECT_EQ(IndexState::Zhh, 0);
  EXPECT_EQ(screen->newggb->ggnl().text(), game::battletext::kDefeat);
}

// ---------------------------------------------------------------- leaving

TEST(QuickMatchQuit, LeavesNothingRunningAndFreesTheScreenAtAnyMoment) {
  using Reach = void (*)(QuickMatchBattle&);
  struct Moment {
    const char* name;
    Reach reach;
  };
  // The fixture is abstract until TestBody exists. The empty body lets the loop build one by hand
  // for each moment, so each quit starts from a fresh match.
  struct Probe : QuickMatchBattle {
    void TestBody() override {}
  };
  // The lambdas capture nothing and so convert to plain function pointers; they reach the match
  // only through the fixture passed in.
  const Moment moments[] = {
      {"cards growing", [](QuickMatchBattle&) {}},
      {"countdown", [](QuickMatchBattle& m) {
         m.run.h.tap("bsGO");
         m.run.h.wait(2000);
       }},
      {"bottom panel and tip up", [](QuickMatchBattle& m) {
         m.start();
         m.run.h.tap("a2");
         m.run.h.wait(1000);
         m.run.h.tap("jna");
       }},
      {"both cards in the air", [](QuickMatchBattle& m) {
         m.put(A(0), 22);
         m.put(B(0), 25);
         m.start();
         m.move(A(0), 1, B(2));
         m.move(B(0), 1, A(2));
       }},
      {"end popup up", [](QuickMatchBattle& m) {
         m.start();
         battletest::setLives(*m.screen, Side::Top, 0);
         m.run.h.frames(1);
       }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    Probe m;
    // A value other than 0 shows that neither opening nor quitting the match writes to the result.
    IndexState::pdsy = 2;  // an earlier result not booked yet
    m.open();
    moment.reach(m);
    m.run.h.tap("quitGameBtn");
    EXPECT_EQ(m.screen->parent(), nullptr);
    EXPECT_EQ(IndexState::Zhh, 0);
    EXPECT_EQ(IndexState::pdsy, 2) << "a quit hands over nothing";
    // The test still holds the screen through m.screen, so its timers, listeners and state can be
    // inspected after it has left the stage.
    EXPECT_FALSE(anyTimerRunning(*m.screen));
    EXPECT_EQ(platform::pendingTweenCount(), 0u);
    EXPECT_FALSE(m.screen->hasEventListener(platform::EventType::FrameTick, static_cast<game::BattleScreen*>(m.screen.get()),
                                            &game::BattleScreen::shpdFrameHandler));
    // Taken right after the quit and compared 20000 ms later. In the case with both cards in the
    // air, a landing that was not cancelled would show up here.
    const battletest::Snapshot left = battletest::snapshot(*m.screen);
    const int ahh = IndexState::Ahh;
    m.run.h.wait(20000);
    EXPECT_EQ(battletest::snapshot(*m.screen), left) << "no round and no landing after the quit";
    EXPECT_EQ(IndexState::Zhh, 0);
    EXPECT_EQ(IndexState::Ahh, ahh);
    // A weak pointer does not count as a holder. Once the test lets go of its own, it expires only
    // if no timer, tween or listener still owns the match.
    std::weak_ptr<game::gamepk> gone = m.screen;
    m.screen.reset();
    EXPECT_TRUE(gone.expired()) << "nothing holds on to the closed match";
  }
}

TEST_F(QuickMatchBattle, AQuitWhileTheTopRowMovesLeavesTheTurnFlagAndTheNextMatchStartsAtTheBottom) {
  open();
  put(A(0), 22);
  start();
  move(A(0), 1, B(0));
  ASSERT_EQ(IndexState::Ahh, 0);
  run.h.tap("quitGameBtn");
  EXPECT_EQ(IndexState::Ahh, 0);
  // The first match stays alive in screen while the second opens. The quit left Ahh at 0, so it is
  // the opening that must set it back to 1.
  auto next = run.open<game::gamepk>();
  EXPECT_EQ(IndexState::Ahh, 1);
  EXPECT_EQ(IndexState::Zhh, 0);
}

TEST_F(QuickMatchBattle, TheMatchNeverChangesTheHeroTable) {
  open();
  put(A(0), 22);
  start();
  // The table entry is recorded before the cast, since a landing starts the cooldown on the
  // caster's record. If the placed hero shared its skills with the table, the later comparison
  // would show it.
  const std::string table = platform::encodeJson(velk::heroToValue(velk::herobject::hero(22)));
  move(A(0), 1, B(0));
  run.h.wait(4000);
  battletest::setLives(*screen, Side::Top, 0);
  run.h.frames(1);
  run.h.wait(1000);
  run.h.tap("nexta");
  EXPECT_EQ(platform::encodeJson(velk::heroToValue(velk::herobject::hero(22))), table);
}

}  // namespace
