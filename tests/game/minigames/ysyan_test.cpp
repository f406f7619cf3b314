/*
 * Plays the card stake game and checks how gold moves between the bank and the stake, how a run of
 * wins multiplies it, and what is stored. StakeRun fills IndexState::jinqian with a bank and a
 * stake and opens a ysyan. A stake button moves gold from spendable to staked, a deal arms the two
 * cards, and a pick multiplies or clears the stake. The stored jqian covers bank and stake
 * together, and since jinqian is static, a stake outlives the game object that took it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/minigames/result_overlays.h"
#include "game/minigames/ysyan.h"
#include "game/shell/index_state.h"
#include "game/league/hub_fixture.h"
#include "game/shell/shell_fixture.h"

using game::IndexState;

namespace {

struct StakeRun {
  explicit StakeRun(int bank, int stake = 0, std::uint64_t seed = 3) : run(seed) {
    run.h.frames(2);
    // The sum is made in 64 bits and then capped, because a bank near INT_MAX plus a stake would
    // overflow an int.
    hubtest::seedCareerGold(static_cast<int>(std::min<std::int64_t>(std::int64_t{bank} + stake, INT_MAX)));
    IndexState::jinqian = game::GoldKeeper(bank, stake);
    open();
  }
  void open() {
    game = std::make_shared<game::ysyan>();
    run.root->addChild(game);
    run.h.frames(1);
  }
  void stake(const char* button) { run.h.tap(std::string("mcBet/") + button); }
  void deal() { run.h.tap("ysyan/begin"); }
  // Card a1 wins when ramC is 1, otherwise a2. The same test serves both wishes: a losing pick
  // takes a1 exactly when ramC is not 1.
  std::string card(bool winner) const { return (game->ramC == 1) == winner ? "ysyan/a1" : "ysyan/a2"; }
  void pick(bool winner) {
    run.h.tap(card(winner));
    run.h.frames(1);
  }
  void win() {
    deal();
    pick(true);
  }
  // Judges by the dimming alone; whether a dimmed button also ignores taps has to be tested with a
  // tap.
  bool armed(const char* button) { return run.h.find(std::string("mcBet/") + button).alpha() == 1; }
  std::string factor() { return run.h.text("jctext"); }
  // The fallback of -1 keeps a missing or unreadable value from passing for an amount of gold.
  double storedGold() { return IndexState::stored("jqian").asNumber(-1); }

  shelltest::RootRun run;
  std::shared_ptr<game::ysyan> game;
};

}  // namespace

TEST(CardStake, StakeButtonsTakeOnlyWhatTheBankHolds) {
  StakeRun s(10000);
  // The stored amount is 10000 before and after, so only the revision can show that nothing was
  // written.
  const std::uint64_t goldWrites = IndexState::kksa->revision("jqian");
  // This button asks for 50000, more than the bank holds, so nothing moves and the myq hint plays.
  // The a3 taps that follow take 5000 each and empty the bank exactly.
  s.stake("a4");
  EXPECT_EQ(IndexState::jinqian.spendable(), 10000);
  EXPECT_EQ(IndexState::jinqian.staked(), 0);
  EXPECT_TRUE(s.game->mcBet().myq().visible());
  EXPECT_EQ(s.game->mcBet().myq().currentFrame(), 2);
  s.stake("a3");
  s.stake("a3");
  EXPECT_EQ(IndexState::jinqian.spendable(), 0);
  EXPECT_EQ(IndexState::jinqian.staked(), 10000);
  s.run.h.frames(1);
  EXPECT_EQ(s.run.h.text("txtBank"), "0");
  EXPECT_EQ(s.run.h.text("ddq"), "10000");
  EXPECT_EQ(s.storedGold(), 10000);
  EXPECT_EQ(IndexState::kksa->revision("jqian"), goldWrites) << "staking stores nothing";
}

TEST(CardStake, AllInMovesTheWholeBankAndDoesNothingOnAnEmptyBank) {
  StakeRun empty(0, 300);
  empty.stake("a5");
  EXPECT_EQ(IndexState::jinqian.staked(), 300);
  // The new fixture overwrites the shared gold, so the first one must not be used from here on.
  StakeRun s(9500, 500);
  s.stake("a5");
  EXPECT_EQ(IndexState::jinqian.spendable(), 0);
  EXPECT_EQ(IndexState::jinqian.staked(), 10000);
}

TEST(CardStake, ADealWithoutAStakeOnlyPlaysItsHint) {
  StakeRun s(1000);
  s.deal();
  EXPECT_TRUE(s.game->mcBet().mxz().visible());
  // The card has no click handler, which shows that the refused deal did not arm it.
  EXPECT_FALSE(s.game->child("a1").hasEventListener(platform::EventType::Click, s.game.get(), &game::ysyan::a1fun));
  EXPECT_TRUE(s.armed("a1"));
}

TEST(CardStake, TwoWinsGrowFiftyToOneHundredThenThreeHundredAndALossClearsIt) {
  StakeRun s(1000);
  s.stake("a1");
  EXPECT_EQ(s.factor(), "1倍");
  s.win();
  EXPECT_EQ(IndexState::jinqian.staked(), 100);
  EXPECT_EQ(s.factor(), "1倍");
  // The second win triples the stake, 100 × 3 = 300, and the read-out shows half of that factor,
  // 1.5.
  s.win();
  EXPECT_EQ(IndexState::jinqian.staked(), 300);
  EXPECT_EQ(s.factor(), "1.5倍");
  EXPECT_FALSE(s.armed("a1")) << "after a win the stake buttons stay dimmed";
  s.stake("a1");
  EXPECT_EQ(IndexState::jinqian.staked(), 300) << "and dead";
  s.deal();
  s.pick(false);
  EXPECT_EQ(IndexState::jinqian.staked(), 0);
  EXPECT_EQ(s.factor(), "1倍");
  EXPECT_TRUE(s.armed("a1"));
  // The lost 300 had grown from a stake of 50, so the bank is down by only those 50.
  EXPECT_EQ(IndexState::jinqian.spendable(), 950);
  EXPECT_EQ(s.storedGold(), 950);
}

TEST(CardStake, EachWinInARowMultipliesTheStakeByAGrowingFactor) {
  StakeRun s(100000);
  s.stake("a1");
  const char* readOuts[6] = {"1倍", "1.5倍", "2倍", "2.5倍", "3倍", "3.5倍"};
  long long factorial = 1;
  for (int n = 1; n <= 6; ++n) {
    s.win();
    // Win n multiplies the stake by n + 1, twice the read-out after it: 50 becomes 100, 300, 1200,
    // 6000, 36000 and 252000.
    factorial *= n + 1;
    EXPECT_EQ(IndexState::jinqian.staked(), 50 * factorial) << n << " wins";
    EXPECT_EQ(s.factor(), readOuts[n - 1]) << n << " wins";
  }
}

TEST(CardStake, AWinningRunStopsAtTheLargestStakeInsteadOfWrappingRound) {
  StakeRun s(50000);
  s.stake("a4");
  // Seven wins give 2016000000, which still fits; the eighth would multiply by 9, so the stake
  // stops at INT_MAX, and the ninth win must leave it there.
  for (int n = 1; n <= 9; ++n) s.win();  // 50000 × 10! is far past 2^31 − 1
  EXPECT_EQ(IndexState::jinqian.staked(), INT_MAX);
  s.stake("reset");
  EXPECT_EQ(IndexState::jinqian.spendable(), INT_MAX);
  EXPECT_EQ(IndexState::jinqian.staked(), 0);
  EXPECT_EQ(s.storedGold(), INT_MAX);
}

TEST(CardStake, ACashOutIntoAFullBankLeavesTheRestStaked) {
  StakeRun s(INT_MAX - 300, 1000);
  // The bank has room for only 300 of the 1000 staked, so 700 stay out.
  s.stake("reset");
  EXPECT_EQ(IndexState::jinqian.spendable(), INT_MAX);
  EXPECT_EQ(IndexState::jinqian.staked(), 700) << "nothing is lost";
  EXPECT_EQ(s.storedGold(), INT_MAX);
}

TEST(CardStake, ACashOutWhileADealWaitsPaysTheStakeAndThePickPlaysOnWhatIsStakedThen) {
  StakeRun s(1000);
  s.stake("a2");
  s.deal();
  s.stake("reset");
  EXPECT_EQ(IndexState::jinqian.spendable(), 1000);
  EXPECT_EQ(s.storedGold(), 1000);
  EXPECT_TRUE(s.armed("a1"));
  // Cashing out does not cancel the deal: the cards still take the pick, but the stake is now 0.
  s.pick(true);
  EXPECT_EQ(IndexState::jinqian.staked(), 0) << "a win on nothing is nothing";
}

TEST(CardStake, GoldIsStoredWithTheStakeSoAWinningRunSurvivesTheEndOfTheRun) {
  StakeRun s(1000);
  s.stake("a2");
  s.win();
  EXPECT_EQ(IndexState::jinqian.spendable(), 500);
  EXPECT_EQ(IndexState::jinqian.staked(), 1000);
  // The bank of 500 and the doubled stake of 1000 are stored as one sum.
  EXPECT_EQ(s.storedGold(), 1500);
}

// A close leaves the stake out for the rest of the run; a deal not picked
// is dropped. The store holds the stake with the bank all along.
TEST(CardStake, ClosingLeavesTheStakeOutUntilTheGameOpensAgainAndCashesItIn) {
  StakeRun s(10000);
  s.stake("a2");
  s.deal();
  s.run.h.tap("ysyan/clo");
  EXPECT_EQ(s.game->parent(), nullptr);
  EXPECT_EQ(IndexState::jinqian.staked(), 500);
  EXPECT_EQ(IndexState::jinqian.spendable(), 9500);
  EXPECT_EQ(s.storedGold(), 10000);
  s.open();
  EXPECT_EQ(s.run.h.text("ddq"), "500");
  EXPECT_EQ(s.run.h.text("txtBank"), "9500");
  EXPECT_EQ(s.factor(), "1倍");
  // The run of wins belongs to the game object, so the factor starts over while the stake carries
  // on.
  EXPECT_DOUBLE_EQ(s.game->addjc, 1);
  s.stake("reset");
  s.run.h.frames(1);
  EXPECT_EQ(s.run.h.text("ddq"), "0");
  EXPECT_EQ(s.run.h.text("txtBank"), "10000");
  EXPECT_EQ(s.storedGold(), 10000);
}

TEST(CardStake, AStakeLeftOutByACloseComesBackAsGoldAfterARestart) {
  StakeRun s(10000);
  s.stake("a2");
  s.run.h.tap("ysyan/clo");
  // A second shell on the same store directory stands for a restart. The store does not tell stake
  // from bank, so 9500 + 500 comes back as plain gold.
  shelltest::RootRun restart(3, s.run.h.storeDir());
  restart.h.frames(2);
  restart.h.tap("btnPlay");
  restart.h.frames(1);
  EXPECT_EQ(IndexState::jinqian.staked(), 0);
  EXPECT_EQ(IndexState::jinqian.spendable(), 10000);
  EXPECT_EQ(restart.h.text("jqian"), "你现在的金钱：10000");
}

TEST(CardStake, ResultOverlaysShowForOneSecondEachAndStack) {
  StakeRun s(100000);
  s.stake("a1");
  s.win();
  // The loss comes half a second after the win, so both overlays show at once. At about 1.1 s the
  // win's second is over and the loss still has 0.4 s; by 1.6 s both are gone.
  s.run.h.wait(500);
  s.deal();
  s.pick(false);
  int overlays = 0;
  for (const auto& c : s.game->children()) {
    if (auto* w = dynamic_cast<game::ywin*>(c.get())) {
      EXPECT_DOUBLE_EQ(w->x(), 100);
      ++overlays;
    }
    if (auto* l = dynamic_cast<game::lose*>(c.get())) {
      EXPECT_DOUBLE_EQ(l->x(), 130);
      EXPECT_DOUBLE_EQ(l->y(), 100);
      ++overlays;
    }
  }
  EXPECT_EQ(overlays, 2);
  s.run.h.wait(600);
  EXPECT_EQ(s.game->find("ywin"), nullptr);
  EXPECT_NE(s.game->find("lose"), nullptr);
  s.run.h.wait(500);
  EXPECT_EQ(s.game->find("lose"), nullptr);
}

TEST(CardStake, TheCardsPlayAfterAPickUntilTheNextDealStopsThemOnItsHeroes) {
  StakeRun s(100000);
  s.stake("a1");
  s.win();
  auto& a1 = s.game->childAs<platform::Clip>("a1");
  EXPECT_TRUE(a1.playing());
  s.deal();
  EXPECT_FALSE(a1.playing());
  // The deal stops the playing card on the frame held in ramA, which has to lie in 1 to 110.
  EXPECT_EQ(a1.currentFrame(), s.game->ramA);
  EXPECT_GE(s.game->ramA, 1);
  EXPECT_LE(s.game->ramA, 110);
}

TEST(CardStake, TheHubsFubengButtonOpensANewGameOnTheHubWithTheHubsGold) {
  hubtest::HubRun run;
  run.closeNotice();
  run.h().tap("Fubeng");
  auto& hub = run.hub();
  ASSERT_EQ(hub.children().back()->className(), "ysyan");
  // A weak pointer does not keep the first game alive, so its expiry shows that nothing else does
  // either.
  std::weak_ptr<platform::DisplayObject> first = hub.children().back();
  run.h().frames(1);
  EXPECT_EQ(run.h().text("txtBank"), "5000");
  run.h().tap("ysyan/clo");
  run.h().tap("Fubeng");
  EXPECT_TRUE(first.expired()) << "the closed game is gone";
  EXPECT_EQ(hub.children().back()->className(), "ysyan");
}
