// A player's device may die at any moment. The game is killed (SIGKILL) at
// random moments while it plays the first purchase or books the first
// league round, a hundred times; every store it leaves loads with the gold
// it had and with each group of values that belong together whole: the
// purchase (roster, gold, collection) and the booking (points, round, gold,
// the player's points) are all there or none of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <functional>
#include <thread>
#include <vector>

#include "platform/store/store.h"
#include "platform/system/random.h"
#include "support/harness.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first purchase from the title; then, on the store it leaves, a later
// run that plays and books the first league round.
const fs::path kPurchase = fs::path(CARDLEAGUE_SOURCE_DIR) / "tests/scripts/first_purchase.txt";
const fs::path kBooking = fs::path(CARDLEAGUE_SOURCE_DIR) / "tests/scripts/first_booking.txt";
constexpr int kRuns = 100;
constexpr int kAtOnce = 10;
constexpr int kGoldAfterPurchase = 25000 - 5 * 4500;  // heroes 31..35 cost 4500 each

// One game playing a script; its standard output comes through a pipe, so
// the test sees the moment the script prints its one line, just before the
// writes it is about.
struct Game {
  pid_t pid = -1;
  int output = -1;
  Clock::time_point started;
  std::optional<Clock::time_point> playing;  // when the script's line arrived

  Game(const fs::path& script, const fs::path& store) : started(Clock::now()) {
    const testsupport::StartedGame game = testsupport::startGame(store, 4, script);
    EXPECT_GE(game.pid, 0) << "cannot start the game";
    pid = game.pid;
    output = game.output;
  }

  // Reads what the game printed; true once it has printed anything.
  bool poll() {
    char buffer[4096];
    while (read(output, buffer, sizeof buffer) > 0) {
      if (!playing) playing = Clock::now();
    }
    return playing.has_value();
  }

  // True when the game has ended by itself (or never started).
  bool ended() {
    if (pid < 0) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    exitStatus = status;
    return true;
  }

  void kill() {
    if (pid < 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, &exitStatus, 0);
  }

  ~Game() {
    if (output >= 0) close(output);
  }

  int exitStatus = 0;
};

// How long a script plays on from its line to its end, on average
// with as many games running at once as the test runs.
Clock::duration playingTime(const fs::path& script, const std::function<fs::path(int)>& store, int atOnce) {
  std::vector<std::unique_ptr<Game>> games;
  for (int i = 0; i < atOnce; ++i) games.push_back(std::make_unique<Game>(script, store(i)));
  Clock::duration total{};
  for (std::size_t left = games.size(); left > 0;) {
    for (auto& game : games) {
      if (!game || !(game->poll(), game->ended())) continue;
      EXPECT_TRUE(game->poll()) << "the script printed nothing";
      EXPECT_TRUE(WIFEXITED(game->exitStatus) && WEXITSTATUS(game->exitStatus) == 0) << "the script must run unkilled";
      total += Clock::now() - game->playing.value_or(game->started);
      game.reset();
      --left;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return total / atOnce;
}

struct Outcome {
  bool purchased = false;
  bool booked = false;
};

// The store a killed run left, checked group by group.
Outcome checkStore(const fs::path& dir, int run) {
  SCOPED_TRACE("run " + std::to_string(run));
  platform::Store store("vaqtrnHD", dir);
  for (const auto& key : store.keys()) EXPECT_FALSE(store.read(key).damaged()) << key;
  Outcome outcome;
  outcome.purchased = store.has("heroarr");
  if (!outcome.purchased) {
    EXPECT_FALSE(store.has("jqian")) << "gold without the roster it paid for";
    EXPECT_FALSE(store.has("kparr")) << "a collection without its roster";
    EXPECT_FALSE(store.has("lslc"));
    return outcome;
  }
  const platform::Value roster = store.get("heroarr");
  EXPECT_EQ(roster.size(), 5u);
  const platform::Value collection = store.get("kparr");
  EXPECT_EQ(collection.size(), 5u) << "the collection lands with the roster";
  for (std::size_t i = 0; i < roster.size(); ++i) EXPECT_EQ(collection.at(i), roster.at(i)["ID"]);
  EXPECT_TRUE(store.get("jqian").isNumber()) << "the purchase lost its gold";
  const double gold = store.get("jqian").asNumber();
  const platform::Value points = store.get("zdjf");
  EXPECT_EQ(points.size(), 8u);
  double total = 0;
  for (std::size_t i = 0; i < 8; ++i) total += points.at(i).asNumber();
  outcome.booked = store.has("lslc");
  if (!outcome.booked) {
    EXPECT_EQ(gold, kGoldAfterPurchase);
    EXPECT_EQ(total, 0) << "points booked without their round";
    EXPECT_FALSE(store.has("jf8"));
  } else {
    EXPECT_EQ(store.get("lslc"), platform::Value(1));
    EXPECT_GT(gold, kGoldAfterPurchase) << "a booked round without its reward";
    EXPECT_EQ(total, 12) << "a round gives 3 points to four teams";
    EXPECT_EQ(store.get("jf8"), points.at(7));
  }
  return outcome;
}

// A store as the unkilled first purchase left it, copied into a fresh folder.
fs::path purchasedStore(const fs::path& purchased, const fs::path& dir) {
  fs::create_directories(dir);
  fs::copy_file(purchased / "vaqtrnHD.sqlite", dir / "vaqtrnHD.sqlite");
  return dir;
}

TEST(SaveKill, AGameKilledDuringThePurchaseOrABookingLosesNothing) {
  const fs::path root = testsupport::makeTempDir("save-kill");
  auto purchaseDir = [&](int i) { return root / ("purchase-" + std::to_string(i)); };
  const auto purchaseSpan = playingTime(kPurchase, purchaseDir, kAtOnce);
  auto bookingDir = [&](int i) { return purchasedStore(purchaseDir(0), root / ("booking-" + std::to_string(i))); };
  const auto bookingSpan = playingTime(kBooking, bookingDir, kAtOnce);
  std::printf("the purchase plays for %.0f ms, the booking for %.0f ms\n",
              std::chrono::duration<double, std::milli>(purchaseSpan).count(),
              std::chrono::duration<double, std::milli>(bookingSpan).count());
  platform::Random chance(20261229);

  struct Running {
    std::unique_ptr<Game> game;
    double at;  // the moment of the kill, as a share of the script's playing time
    Clock::duration span;
    fs::path store;
    int run;
  };
  std::vector<Running> running;
  int started = 0, killed = 0, purchased = 0, booked = 0;
  // Every other run plays the booking on a purchased store.
  auto start = [&](int run) {
    const bool booking = run % 2 == 1;
    const fs::path dir = root / ("run-" + std::to_string(run));
    if (booking) purchasedStore(purchaseDir(0), dir);
    running.push_back({std::make_unique<Game>(booking ? kBooking : kPurchase, dir), chance.uniform(),
                       booking ? bookingSpan : purchaseSpan, dir, run});
  };
  // A run that ends before its moment does not count: runs start until a
  // hundred were killed.
  constexpr int kMostStarts = 3 * kRuns;
  auto wanted = [&] { return killed + static_cast<int>(running.size()) < kRuns && started < kMostStarts; };
  while (wanted() || !running.empty()) {
    while (wanted() && static_cast<int>(running.size()) < kAtOnce) start(started++);
    for (auto it = running.begin(); it != running.end();) {
      Game& game = *it->game;
      const bool playing = game.poll();
      const bool ended = game.ended();
      const bool due = playing && Clock::now() >= *game.playing + std::chrono::duration_cast<Clock::duration>(it->span * it->at);
      if (!ended && !due) {
        ++it;
        continue;
      }
      if (!ended) {
        game.kill();
        ++killed;
      }
      const Outcome outcome = checkStore(it->store, it->run);
      if (!ended) {
        purchased += outcome.purchased && it->run % 2 == 0;
        booked += outcome.booked;
      }
      it = running.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fs::remove_all(root);
  std::printf("%d runs killed of %d started: %d purchases stored, %d bookings stored\n", killed, started,
              purchased, booked);
  EXPECT_EQ(killed, kRuns);
  EXPECT_GT(purchased, 0) << "no kill fell after a purchase was stored";
  EXPECT_GT(booked, 0) << "no kill fell after a booking was stored";
}

}  // namespace
