// The player's gold over orders of screens that a player can reach from the
// league hub: an exchange waiting for its pick while the quiz or the card
// stake game opens, an exchange left before its pick, a stake out while a
// hidden quiz times out, a cash-out while a deal waits, league rounds at the
// top of the gold. Each order is
// played from a store with known gold, first in this process (where the
// shown gold is read too), then by the game binary with the same taps and
// seed, once to its end and once killed (SIGKILL) at its end. Whatever way
// it ended, a restart on the store it left gives back exactly the gold that
// the order's ledger adds up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/league/hub_fixture.h"
#include "game/league/season.h"
#include "game/minigames/ysyan.h"
#include "game/minigames/yule.h"
#include "game/minigames/ysxin.h"
#include "game/minigames/cup_table.h"
#include "game/shell/index_state.h"
#include "game/shell/shell_fixture.h"
#include "platform/store/store.h"
#include "support/harness.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using game::IndexState;

constexpr std::uint64_t kSeed = 5;  // the binary's --seed too
constexpr int kExchangePrice = 2000;
const std::string kMoney = "你现在的金钱：";

// What the gold of a run is made of. After a restart the stored gold is
// exactly this sum, held to 0 … 2147483647: never more, never less.
struct GoldLedger {
  std::int64_t start = 0;
  std::int64_t prizes = 0;     // the quiz's prizes and the league's rewards
  std::int64_t winnings = 0;   // what stakes won over themselves
  std::int64_t purchases = 0;  // items and heroes bought
  std::int64_t exchanges = 0;  // exchanges confirmed, picked or not
  std::int64_t losses = 0;     // stakes lost
  int expected() const {
    const std::int64_t sum = start + prizes + winnings - purchases - exchanges - losses;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
  }
};

double goldOnFile(const fs::path& dir) {
  platform::Store file(IndexState::kStoreName, dir);
  return file.get("jqian").asNumber(-1);
}

// The gold invariant: a restart on the store in `dir`, play pressed on the
// title, holds, shows and keeps storing the gold that the ledger adds up.
// Answers the roster the restart loaded.
std::vector<int> expectGoldAfterRestart(const fs::path& dir, const GoldLedger& ledger) {
  SCOPED_TRACE("after a restart");
  shelltest::RootRun restart(kSeed, dir);
  restart.h.frames(2);
  restart.h.tap("btnPlay");
  restart.h.frames(1);
  const int gold = ledger.expected();
  EXPECT_EQ(IndexState::stored("jqian").asNumber(-1), gold) << "stored";
  EXPECT_EQ(IndexState::jinqian.spendable(), gold) << "loaded";
  EXPECT_EQ(restart.h.text("jqian"), kMoney + std::to_string(gold)) << "shown";
  return shelltest::rosterIds();
}

// One order being played in this process. Every script line it runs is
// written down, so the binary can play the same order with the same seed.
struct Order {
  explicit Order(const hubtest::SavedRun& saved) : run(saved, kSeed) {
    ledger.start = saved.gold;
    for (const auto& h : saved.heroes) rosterAfterRestart.push_back(h.ID.toInt());
    play("wait 1000\ntap nexta\n");  // the hub's welcome
  }
  void play(const std::string& lines) {
    run.h().script(lines);
    script += lines;
  }
  int storedNow() { return static_cast<int>(hubtest::onFile(run, "jqian").asNumber(-1)); }
  game::ysyan& stakeGame() { return dynamic_cast<game::ysyan&>(run.h().find("ysyan")); }

  hubtest::HubRun run;
  std::string script;
  GoldLedger ledger;
  int shownAfter = -1;  // the hub's money read-out once the order is played
  std::vector<int> rosterAfterRestart;
};

// --- steps of the orders -------------------------------------------------------------

const std::string kConfirmExchange = "tap jhHero\nwait 1000\ntap nexta\n";

// The confirm pays the exchange for good, whether a pick follows or not.
void confirmExchange(Order& o) {
  o.play(kConfirmExchange);
  o.ledger.exchanges += kExchangePrice;
  EXPECT_EQ(o.storedNow(), o.ledger.expected()) << "the confirm stores the gold it left";
}

// The exchange's pick puts the offered hero at `position` (1..5).
void pickExchange(Order& o, int position) {
  const int offered = o.run.hub().OBJpush.ID.toInt();
  o.play("tap pick" + std::to_string(position) + "\n");
  o.rosterAfterRestart[static_cast<std::size_t>(position - 1)] = offered;
  EXPECT_EQ(shelltest::rosterIds(), o.rosterAfterRestart);
}

void openStakeGame(Order& o) { o.play("tap Fubeng\nframes 1\n"); }

// Taps the card that wins this deal.
void pickWinningCard(Order& o) {
  o.play("tap ysyan/a" + std::to_string(o.stakeGame().ramC) + "\nframes 1\n");
}

// A league round played as an automatic battle from the round popup, up to
// the booking of its result; answers the reward, read from the notice.
int playLeagueRound(Order& o, bool expectWon) {
  std::string lines = "tap Begin\nwait 1000\ntap nexta\nuntil bsGO 5000\ntap bsGO\n";
  for (int i = 0; i < 100; ++i) lines += "wait 5000\ntapif jiaA\n";
  lines += "tap nexta\nframes 2\ntapif close\nwait 1000\n";
  o.play(lines);
  const std::string notice = o.run.noticeText();
  for (int row = 1; row <= 5; ++row)
    if (league::resultRow(expectWon, row).text == notice) return league::resultRow(expectWon, row).gold;
  ADD_FAILURE() << "not a " << (expectWon ? "won" : "lost") << " round's notice: " << notice;
  return 0;
}

// --- the orders ------------------------------------------------------------------------

// The quiz opened while the exchange waits plays with the gold the confirm
// stored, the price paid, and the pick stores that.
void exchangeQuizPick(Order& o) {
  confirmExchange(o);
  o.play("tap btnHero\nwait 1000\ntap clo\n");
  EXPECT_EQ(IndexState::jinqian.spendable(), 3000) << "the quiz read the gold with the price paid";
  pickExchange(o, 1);
  o.shownAfter = 3000;
}

// A quit before the pick keeps the old team and the price paid, also after
// the stake game stored the gold meanwhile.
void exchangeStakeGameQuit(Order& o) {
  confirmExchange(o);
  openStakeGame(o);
  o.play("tap ysyan/clo\n");
  EXPECT_EQ(o.storedNow(), 3000) << "the stake game stores the gold the confirm left";
  o.shownAfter = 3000;
}

// The stake left out by the close is stored with the gold and comes back as
// gold after a restart; until then the hub shows the gold without it.
void exchangeStakeAndClosePick(Order& o) {
  confirmExchange(o);
  openStakeGame(o);
  EXPECT_EQ(o.run.h().text("txtBank"), "3000") << "the bank is the gold with the price paid";
  o.play("tap mcBet/a2\ntap ysyan/clo\n");
  EXPECT_EQ(o.storedNow(), 3000);
  pickExchange(o, 2);
  o.shownAfter = 2500;
}

// Left before the pick: the price stays paid, the team stays as it was.
void exchangeConfirmedOnly(Order& o) {
  confirmExchange(o);
  o.shownAfter = 8000;
}

// The quiz, closed while a hero is played, times out out of sight while the
// whole gold is staked: the stake stays the player's.
void hiddenQuizTimesOutOverAStake(Order& o) {
  o.play("tap btnHero\nwait 1000\ntap nexta\ntap clo\n");
  openStakeGame(o);
  o.play("tap mcBet/a5\nframes 1\n");
  EXPECT_EQ(o.run.h().text("ddq"), "1000");
  o.play("wait 95000\nframes 1\n");
  o.ledger.prizes += 0;  // no hero was found
  EXPECT_EQ(o.run.h().text("ddq"), "1000");
  o.shownAfter = 0;
}

// A cash-out while a deal waits, then a won pick on nothing: the factor
// stays, so the next win doubles the stake, no more.
void cashOutDuringADealThenWin(Order& o) {
  openStakeGame(o);
  o.play("tap mcBet/a1\ntap ysyan/begin\ntap mcBet/reset\n");
  pickWinningCard(o);
  EXPECT_EQ(o.run.h().text("jctext"), "1倍");
  EXPECT_DOUBLE_EQ(o.stakeGame().addjc, 1) << "a win on no stake is no win in a row";
  o.play("tap mcBet/a2\ntap ysyan/begin\n");
  pickWinningCard(o);
  EXPECT_EQ(o.run.h().text("ddq"), "1000") << "500 times the first win's factor 2";
  o.play("tap mcBet/reset\nframes 1\n");
  o.ledger.winnings += 500;
  EXPECT_EQ(o.run.h().text("txtBank"), "1500");
  o.shownAfter = 1500;
}

void leagueRoundWonAtTheTop(Order& o) {
  o.ledger.prizes += playLeagueRound(o, true);
  o.shownAfter = INT_MAX;
}

void leagueRoundLostAtTheTop(Order& o) {
  o.ledger.prizes += playLeagueRound(o, false);
  o.shownAfter = INT_MAX;
}

// --- the table --------------------------------------------------------------------------

enum class Team { Bought, Unbeatable, Hopeless };

struct OrderCase {
  const char* name;
  int gold;  // stored before the order
  Team team;
  void (*play)(Order&);
};

hubtest::SavedRun savedRun(const OrderCase& c) {
  hubtest::SavedRun saved;
  saved.gold = c.gold;
  for (auto& h : saved.heroes) {
    if (c.team == Team::Unbeatable) {
      h.xl = h.xlsx = 1e7;
      h.wlsh = 1e5;
    } else if (c.team == Team::Hopeless) {
      h.xl = h.xlsx = 1;
      h.wlsh = h.fq = 0;
    }
  }
  return saved;
}

void writeScript(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

class GoldOrders : public ::testing::TestWithParam<OrderCase> {};

}  // namespace

TEST_P(GoldOrders, StoredShownAndRestartedGoldAddUp) {
  const OrderCase& c = GetParam();
  const hubtest::SavedRun saved = savedRun(c);
  const fs::path played = testsupport::makeTempDir("gold-order-played");
  std::string script;
  GoldLedger ledger;
  std::vector<int> roster;
  {
    SCOPED_TRACE("played in this process");
    Order order(saved);
    c.play(order);
    order.play("frames 1\n");
    EXPECT_EQ(order.storedNow(), order.ledger.expected()) << "stored";
    EXPECT_EQ(order.run.h().text("jqian"), kMoney + std::to_string(order.shownAfter)) << "shown";
    EXPECT_LE(order.storedNow(), INT_MAX);
    fs::copy_file(order.run.h().storeDir() / (std::string(IndexState::kStoreName) + ".sqlite"),
                  played / (std::string(IndexState::kStoreName) + ".sqlite"));
    script = order.script;
    ledger = order.ledger;
    roster = order.rosterAfterRestart;
  }
  EXPECT_EQ(expectGoldAfterRestart(played, ledger), roster);
  fs::remove_all(played);

  for (const bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "played by the binary, killed at the end" : "played by the binary to its end");
    const fs::path dir = testsupport::makeTempDir("gold-order");
    {
      platform::Store store(IndexState::kStoreName, dir);
      hubtest::seedStore(store, saved);
    }
    const fs::path file = dir / "order.txt";
    // The binary starts on the title; the marker line tells the test the
    // order is played, and the game plays on until it is killed.
    writeScript(file, "frames 2\ntap btnPlay\n" + script + (kill ? "print jqian\nframes 100000000\n" : ""));
    const testsupport::GameRun run = testsupport::playScript(dir, kSeed, file, kill);
    if (kill) {
      EXPECT_TRUE(run.killed) << run.out;
    } else {
      EXPECT_EQ(run.status, 0) << run.out;
    }
    EXPECT_EQ(goldOnFile(dir), ledger.expected()) << "stored";
    EXPECT_EQ(expectGoldAfterRestart(dir, ledger), roster);
    fs::remove_all(dir);
  }
}

// An exchange confirmed and then left before its pick, by the back key or
// by a kill: the price stays paid and the team as it was, and a later
// exchange costs the price again.
class ExchangeLeftBeforeThePick : public ::testing::TestWithParam<bool> {};

TEST_P(ExchangeLeftBeforeThePick, KeepsThePricePaidAndTheTeamAsItWas) {
  const bool kill = GetParam();
  hubtest::SavedRun saved;
  saved.gold = 10000;
  const std::vector<int> team = {31, 32, 33, 34, 35};
  const fs::path dir = testsupport::makeTempDir("exchange-left");
  {
    platform::Store store(IndexState::kStoreName, dir);
    hubtest::seedStore(store, saved);
  }
  const fs::path file = dir / "order.txt";
  writeScript(file, "frames 2\ntap btnPlay\nwait 1000\ntap nexta\n" + kConfirmExchange +
                        (kill ? "print jqian\n" : "key back\n") + "frames 100000000\n");
  const testsupport::GameRun run = testsupport::playScript(dir, kSeed, file, kill);
  if (kill) {
    EXPECT_TRUE(run.killed) << run.out;
  } else {
    EXPECT_EQ(run.status, 0) << run.out;
  }
  EXPECT_EQ(goldOnFile(dir), 8000) << "stored";
  GoldLedger ledger;
  ledger.start = saved.gold;
  ledger.exchanges = kExchangePrice;
  EXPECT_EQ(expectGoldAfterRestart(dir, ledger), team);

  SCOPED_TRACE("a second exchange after the restart");
  shelltest::RootRun again(kSeed, dir);
  again.h.frames(2);
  again.h.script("tap btnPlay\nwait 1000\ntap nexta\n" + kConfirmExchange);
  EXPECT_EQ(IndexState::jinqian.spendable(), 6000);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(-1), 6000);
  EXPECT_EQ(shelltest::rosterIds(), team);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Endings, ExchangeLeftBeforeThePick, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Killed" : "BackKey"); });

// The games played for stakes opened on the title, as `open CLASS` opens
// them on the root before play has loaded the career, over a stored career:
// each plays with the career's gold, never the first run's, and what it
// stores is the career's gold and the game's result.
struct TitleGame {
  const char* name;
  void (*play)(game::index& root, testsupport::Harness&);
  int goldAfter;
};

void loseACardStake(game::index& root, testsupport::Harness& h) {
  root.addChild(std::make_shared<game::ysyan>());
  h.script("frames 1\ntap mcBet/a2\ntap ysyan/begin\n");
  const int losing = dynamic_cast<game::ysyan&>(h.find("ysyan")).ramC == 1 ? 2 : 1;
  h.script("tap ysyan/a" + std::to_string(losing) + "\nframes 1\ntap ysyan/clo\n");
}

void loseASpin(game::index& root, testsupport::Harness& h) {
  root.addChild(std::make_shared<game::ysxin>());
  h.script("frames 1\ntap mcBet/a1\ntap ysxin/begin\nframes 20\n");
  auto& wheel = dynamic_cast<game::yule&>(h.find("yule")).ypa();
  wheel.gotoAndPlay(4);  // a losing frame
  h.script("tap yule/ypa\nframes 1\ntap ysxin/clo\n");
}

void playTheCupTable(game::index& root, testsupport::Harness& h) {
  root.addChild(std::make_shared<game::CupTable>());
  h.script("frames 1\ntap mcBet/a1\ntap mcBet/reset\ntap cupTable/clo\n");
}

class GamesOpenedOnTheTitle : public ::testing::TestWithParam<TitleGame> {};

TEST_P(GamesOpenedOnTheTitle, PlayWithTheStoredCareersGold) {
  const TitleGame& c = GetParam();
  shelltest::RootRun run(kSeed, [](platform::Store& store) { hubtest::seedStore(store, hubtest::SavedRun{}); });
  run.h.frames(2);
  c.play(*run.root, run.h);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(-1), c.goldAfter) << "stored over the career";
  GoldLedger ledger;
  ledger.start = hubtest::SavedRun{}.gold;
  ledger.losses = ledger.start - c.goldAfter;
  EXPECT_EQ(expectGoldAfterRestart(run.h.storeDir(), ledger), (std::vector<int>{31, 32, 33, 34, 35}));
}

INSTANTIATE_TEST_SUITE_P(Games, GamesOpenedOnTheTitle,
                         ::testing::Values(TitleGame{"CardStakeGame", loseACardStake, 4500},
                                           TitleGame{"Spinner", loseASpin, 4900},
                                           TitleGame{"CupGame", playTheCupTable, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Orders, GoldOrders,
    ::testing::Values(OrderCase{"ExchangeConfirmQuizOpenCloseThenPick", 5000, Team::Bought, exchangeQuizPick},
                      OrderCase{"ExchangeConfirmStakeGameOpenCloseThenQuit", 5000, Team::Bought,
                                exchangeStakeGameQuit},
                      OrderCase{"ExchangeConfirmStakeAndCloseThenPick", 5000, Team::Bought,
                                exchangeStakeAndClosePick},
                      OrderCase{"ExchangeConfirmThenTheRunEnds", 10000, Team::Bought, exchangeConfirmedOnly},
                      OrderCase{"HiddenQuizTimesOutWhileAllIsStaked", 1000, Team::Bought,
                                hiddenQuizTimesOutOverAStake},
                      OrderCase{"CashOutDuringADealThenAWonPick", 1000, Team::Bought, cashOutDuringADealThenWin},
                      OrderCase{"LeagueRoundWonAtTheTop", 2147483600, Team::Unbeatable, leagueRoundWonAtTheTop},
                      OrderCase{"LeagueRoundLostAtTheTop", 2147483600, Team::Hopeless, leagueRoundLostAtTheTop}),
    [](const auto& info) { return std::string(info.param.name); });
