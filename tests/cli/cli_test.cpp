// The game binary as acceptance checks drive it: command-line options,
// scripts, exit codes and the screenshot.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <optional>
#include <vector>
#include <string>

#include "platform/display/png.h"
#include "platform/store/store.h"
#include "support/fs_faults.h"
#include "support/harness.h"
#include "support/process.h"

namespace {

struct GameRun {
  int status = -1;
  std::string out;  // stdout and stderr together
};

const std::string& binary() {
  static const std::string path = std::string(CARDLEAGUE_BINARY_DIR) + "/cardleague";
  return path;
}

// Runs the game headless with `script` on standard input.
GameRun runGame(const std::string& args, const std::string& script, const std::filesystem::path& dir) {
  auto scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = "CARDLEAGUE_ADVERTS=off " + binary() + " " + args + " < " + scriptFile.string() + " 2>&1";
  const testsupport::CommandRun run = testsupport::runCommand(cmd);
  return {run.status, run.out};
}

// The output without the lines of remote calls' faults: a call's answer
// comes on real time, not on the script's clock, so its line can fall
// between any two lines of the script's output.
std::string withoutRemoteFaults(const std::string& out) {
  std::istringstream lines(out);
  std::string kept, line;
  while (std::getline(lines, line))
    if (!line.starts_with("remoting: ")) kept += line + '\n';
  return kept;
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeTempDir("cli"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  GameRun game(const std::string& script, const std::string& extra = "") {
    return runGame("--headless --seed 5 --store " + dir.string() + " --script - " + extra, script, dir);
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(Cli, ScriptPrintsTheTitleAndState) {
  GameRun r = game("frames 2\nprint btnPlay\nstate\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("btnPlay frame=1/2 visible=1 alpha=1 x=352 y=318 sx=1 sy=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nLsjb = 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ntrans = 0.5\n"), std::string::npos) << r.out;
}

TEST_F(Cli, BackKeyQuitsWithExitCodeZeroAndStopsTheScript) {
  GameRun r = game("frames 2\nkey back\nprint nothere\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("nothere"), std::string::npos) << r.out;
}

TEST_F(Cli, AFailingLineExitsWithThreeNamingTheLine) {
  GameRun r = game("frames 1\n\ntap missingButton\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find("script line 3: no visible object at 'missingButton'"), std::string::npos) << r.out;
}

TEST_F(Cli, ProgressSurvivesARestart) {
  GameRun first = game("frames 2\ntap btnPlay\nframes 1\nstore\n");
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("zdjf = [0,0,0,0,0,0,0,0]\n"), std::string::npos) << first.out;
  GameRun second = game("store\n");
  EXPECT_NE(second.out.find("daojue = [{\"ID\":1,"), std::string::npos) << second.out;
}

TEST_F(Cli, ScreenshotAloneWritesAPng) {
  auto png = dir / "title.png";
  GameRun r = runGame("--store " + dir.string() + " --screenshot " + png.string(), "", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(png, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LT(bytes.size(), 600u * 1024) << "the title's screenshot is compressed";
  auto picture = platform::decodePng(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
}

TEST_F(Cli, BadCommandLinesAreRefusedWithUsage) {
  for (const char* args : {"--seed banana", "--fly", "--store"}) {
    GameRun r = runGame(args, "", dir);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.out.find("usage: cardleague"), std::string::npos) << r.out;
  }
}

// Command lines that cannot run say so in one line and exit with 2 before
// anything starts: no store is made.
TEST_F(Cli, EdgesOfTheCommandLineStopBeforeAnythingRuns) {
  auto store = dir / "store";
  auto unreadable = dir / "locked.txt";
  std::ofstream(unreadable) << "frames 1\n";
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  struct Case {
    std::string args;
    std::string line;
  };
  const bool root = std::ifstream(unreadable).good();  // root reads every file
  std::vector<Case> cases = {
      {"--script " + dir.string(), "cardleague: the script " + dir.string() + " is a folder, not a file\n"},
      {"--script " + (dir / "none.txt").string(),
       "cardleague: cannot read the script " + (dir / "none.txt").string() + ": No such file or directory\n"},
      {"--store --headless", "cardleague: --store needs a value, not the option --headless\n"},
      {"--script - --screenshot " + (dir / "a.png").string(),
       "cardleague: --screenshot cannot be combined with --script; a script takes its own with 'screenshot FILE'\n"},
      {"--script \"" + dir.string() + "/$(printf 'bad\\001name')\"",
       "cardleague: cannot read the script " + dir.string() + "/bad\\x01name: No such file or directory\n"},
  };
  if (!root)
    cases.push_back({"--script " + unreadable.string(),
                     "cardleague: cannot read the script " + unreadable.string() + ": Permission denied\n"});
  for (const auto& c : cases) {
    GameRun r = runGame("--store " + store.string() + " " + c.args, "", dir);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), c.line) << c.args;
    EXPECT_FALSE(std::filesystem::exists(store / "vaqtrnHD.sqlite")) << c.args << ": nothing may start";
  }
}

// A script file is read whole before the run starts. One that cannot be read
// to its end (a read error, an endless stream, a line without end) gets one
// line and exit status 2 at once, and nothing starts.
TEST_F(Cli, AScriptThatCannotBeReadToItsEndStopsBeforeAnythingRuns) {
  auto store = dir / "store";
  auto longLine = dir / "long.txt";
  std::ofstream(longLine) << "frames 1\nframes 1\n" << std::string(std::size_t{2} << 20, 'x') << "\n";
  auto manyLines = dir / "many.txt";
  {
    std::ofstream many(manyLines);
    for (int i = 0; i < 2'000'000; ++i) many << "frames 0\n";  // 18 MB of short lines
  }
  struct Case {
    std::string command;  // what comes before and after the options
    std::string line;
  };
  const std::string run = "CARDLEAGUE_ADVERTS=off " + binary() + " --headless --store " + store.string();
  const std::vector<Case> cases = {
      {run + " --script /proc/self/mem",
       "cardleague: cannot read the script /proc/self/mem to its end: Input/output error\n"},
      {run + " --script /dev/zero", "cardleague: line 1 of the script /dev/zero is longer than 1 MiB\n"},
      {run + " --script " + longLine.string(),
       "cardleague: line 3 of the script " + longLine.string() + " is longer than 1 MiB\n"},
      {run + " --script " + manyLines.string(),
       "cardleague: the script " + manyLines.string() + " is larger than 16 MiB\n"},
  };
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const testsupport::CommandRun r = testsupport::runCommand(c.command);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.command;
    EXPECT_EQ(r.status, 2) << c.command;
    EXPECT_EQ(r.out, c.line) << c.command;
    EXPECT_FALSE(std::filesystem::exists(store / "vaqtrnHD.sqlite")) << c.command << ": nothing may start";
  }
}

// A script on standard input runs as it comes, so it can be fed a line at a
// time; past a cap it ends there, with one line and exit status 2.
TEST_F(Cli, AScriptOnStandardInputRunsAsItComesAndStopsAtItsCaps) {
  const std::string run = "CARDLEAGUE_ADVERTS=off " + binary() + " --headless --store " + (dir / "store").string();
  testsupport::RunningProgram fed({"/bin/sh", "-c", "{ printf 'frames 2\\nprint btnPlay\\n'; sleep 10; } | " + run +
                                                        " --script -"},
                                  {});
  EXPECT_TRUE(fed.waitForOutput("btnPlay frame=", std::chrono::seconds(8))) << "the first lines ran before the input ended";

  struct Case {
    std::string input;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"head -c 3000000 /dev/zero", "cardleague: line 1 of the script on standard input is longer than 1 MiB\n"},
      {"yes 'frames 0' | head -c 17000000", "cardleague: the script on standard input is larger than 16 MiB\n"},
  };
  for (const auto& c : cases) {
    const testsupport::CommandRun r = testsupport::runCommand(c.input + " | " + run + " --script -");
    EXPECT_EQ(r.status, 2) << c.input << ": " << r.out;
    ASSERT_GE(r.out.size(), c.line.size()) << c.input;
    EXPECT_EQ(r.out.substr(r.out.size() - c.line.size()), c.line) << c.input;
  }
}

TEST_F(Cli, AnUnknownLanguageIsAWarningAndTheRunGoesOn) {
  GameRun r = game("frames 2\nprint btnPlay\n", "--lang garbage");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.rfind("cardleague: unknown language tag 'garbage'; using the system language (", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("btnPlay frame="), std::string::npos) << r.out;
  for (const char* tag : {"zh-TW", "zh-HK", "zh-Hant-HK", "zh-Hans-SG"}) {
    GameRun good = game("frames 1\n", std::string("--lang ") + tag);
    EXPECT_EQ(good.out.find("language"), std::string::npos) << tag << ": " << good.out;
  }
}

// Two players play a whole quick match from the title by hand: the script
// taps hero, tab, use button and target for both rows every round, confirms
// the end popup and checks that the title is back with the notice still up.
TEST_F(Cli, AWholeQuickMatchFromTheTitleToItsEndAndBack) {
  const std::string script = std::string(CARDLEAGUE_SOURCE_DIR) + "/tests/scripts/quick_match.txt";
  GameRun r = runGame("--headless --seed 5 --store " + dir.string() + " --script " + script, "", dir);
  ASSERT_EQ(r.status, 0) << r.out;
  // With seed 5 the top row wins: the defeat of player one waits for the league.
  EXPECT_NE(r.out.find("\npdsy = 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nZhh = 0\n"), std::string::npos) << r.out;
}

// A second game on a store another running game holds: one line on stderr, a
// notice on the title, and nothing of the run written.
TEST_F(Cli, AStoreHeldByAnotherGameIsReportedAndLeftAlone) {
  int other = ::open((dir / "vaqtrnHD.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  GameRun r = game("wait 1500\nprint ggbgb/ggnl\ntap ggbgb/nexta\nframes 2\ntap btnPlay\nframes 2\n");
  ::close(other);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\ncardleague: the save store in " + dir.string() +
                       " is in use by another running game; this run keeps no progress\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("text=\"存档正被另一个运行中的游戏使用，本次游戏的进度不会保存。\""), std::string::npos) << r.out;
  GameRun after = game("store\n");
  EXPECT_EQ(after.out.find("daojue"), std::string::npos) << "the first run's writes were refused: " << after.out;
}

// A store the game can read but not write, and a save file that is not a
// store at all: each gives its one line on standard error and its notice on
// the title, and the store reads as before.
TEST_F(Cli, AStoreThatCannotBeWrittenOrReadIsReported) {
  const std::string script = "wait 1500\nprint ggbgb/ggnl\nstore\ntap ggbgb/nexta\nframes 2\ntap btnPlay\nframes 2\n";
  const std::filesystem::path store = dir / "store";
  auto play = [&](const std::string& lines) {
    return runGame("--headless --seed 5 --store " + store.string() + " --script -", lines, dir);
  };
  {
    platform::Store saved("vaqtrnHD", store);
    ASSERT_TRUE(saved.batch().set("jqian", 9999).set("lsjb", 3).commit());
  }
  {
    testsupport::ReadOnly readOnly(store);
    if (!readOnly.made()) GTEST_SKIP() << "cannot make a folder read-only here";
    GameRun r = play(script);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\ncardleague: the save store in " + store.string() +
                         " cannot be written (the file or its folder is read-only); this run keeps no progress\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("text=\"存档无法写入，本次游戏的进度不会保存。\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\njqian = 9999\nlsjb = 3\n"), std::string::npos) << "the store reads: " << r.out;
  }
  GameRun after = play("store\n");
  EXPECT_EQ(after.out.find("daojue"), std::string::npos) << "the run wrote nothing: " << after.out;

  std::ofstream(store / "vaqtrnHD.sqlite", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
  GameRun damaged = play(script);
  EXPECT_EQ(damaged.status, 0) << damaged.out;
  EXPECT_NE(damaged.out.find("\ncardleague: the save file could not be read; it is kept as " +
                             (store / "vaqtrnHD.sqlite.corrupt-1").string() +
                             " and nothing could be brought back from it\n"),
            std::string::npos)
      << damaged.out;
  EXPECT_NE(damaged.out.find("text=\"存档文件已损坏，原文件已另存。未能找回任何进度。\""), std::string::npos)
      << damaged.out;
  EXPECT_EQ(testsupport::fileBytes(store / "vaqtrnHD.sqlite.corrupt-1"), std::string(8192, 'x'));
}

// SDL's dummy video driver stands in for a display: the window shows the
// run frame by frame, and the run goes as it goes headless.
TEST_F(Cli, AScriptShownInAWindowRunsAsItDoesHeadless) {
  const std::string script = "frames 2\ntap btnPlay\nwait 300\ntree\nstate\n";
  GameRun headless = game(script);
  ASSERT_EQ(headless.status, 0) << headless.out;
  auto shownStore = dir / "shown";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameRun shown = runGame("--window --seed 5 --store " + shownStore.string() + " --script -", script, dir);
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_EQ(withoutRemoteFaults(shown.out), withoutRemoteFaults(headless.out));
}

// A script shown in a window ends on SIGTERM as the windowed game does: at
// once, with exit status 0, in the middle of a ten-minute wait.
TEST_F(Cli, AScriptShownInAWindowEndsOnSigterm) {
  auto script = dir / "long.txt";
  std::ofstream(script) << "frames 2\nprint btnPlay\nwait 600000\nprint btnPlay\n";
  testsupport::RunningProgram game({binary(), "--window", "--seed", "5", "--store", (dir / "store").string(),
                                   "--script", script.string()},
                                  {"SDL_VIDEODRIVER=dummy", "CARDLEAGUE_ADVERTS=off"});
  ASSERT_TRUE(game.waitForOutput("btnPlay frame=", std::chrono::seconds(60))) << game.output();
  const auto signalled = std::chrono::steady_clock::now();
  game.signal(SIGTERM);
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "still running 10 s after SIGTERM";
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(2));
  EXPECT_EQ(*status, 0) << game.output();
  EXPECT_EQ(game.output().find("btnPlay frame="), game.output().rfind("btnPlay frame=")) << "the script stopped";
}
