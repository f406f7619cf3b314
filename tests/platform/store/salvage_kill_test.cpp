// A device may die at any moment of a start that salvages a damaged save
// file. The start is killed (SIGKILL) before each call that changes a file,
// SQLite's own and the store's, one kill a run, for a small store and a
// large one, and for a start after one killed as its salvage was to take
// the store's name; a plain start after it then has every row of the
// career, and tells of the damaged file when it had to bring the rows back
// itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "support/file_change_watch.h"
#include "support/fs_faults.h"
#include "support/raw_store.h"
#include "support/store_faults.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vaqtrnHD";
constexpr std::size_t kPage = 4096;
constexpr int kAtOnce = 6;

using Career = std::map<std::string, std::string>;  // key: stored text

// A store of `keys` values of `bytes` bytes each, its first page then zeroed:
// every row can be brought back.
Career writeDamagedStore(const fs::path& dir, int keys, std::size_t bytes) {
  Career career;
  {
    Store store(kName, dir);
    auto batch = store.batch();
    for (int i = 0; i < keys; ++i) {
      const Value v = std::string(bytes, static_cast<char>('a' + i % 26)) + std::to_string(i);
      batch.set("k" + std::to_string(i), v);
      career["k" + std::to_string(i)] = encodeJson(v);
    }
    EXPECT_TRUE(batch.commit());
  }
  testsupport::zeroBytes(dir / "vaqtrnHD.sqlite", 0, kPage);
  return career;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) fs::copy_file(entry.path(), to / entry.path().filename());
}

// The calls a salvage start makes, in order.
std::vector<std::string> stepsOfAStart(const fs::path& damaged, const fs::path& dir) {
  copyFolder(damaged, dir);
  std::vector<std::string> steps;
  {
    testsupport::FileChangeWatch watch([&](std::string_view what) { steps.emplace_back(what); });
    LogCapture quiet;
    Store store(kName, dir);
    EXPECT_TRUE(store.recovery().has_value());
  }
  fs::remove_all(dir);
  return steps;
}

// What is wrong with the folder a killed start left, as a plain start
// finds it; empty when nothing is.
std::string problemsAfter(const fs::path& dir, const Career& career, const std::string& damagedBytes, bool mustTell) {
  std::string problems;
  auto problem = [&](const std::string& what) { problems += what + "; "; };
  {
    LogCapture quiet;
    Store store(kName, dir);
    if (mustTell && !(store.recovery() && store.recovery()->written)) problem("the start after it told nothing");
    if (store.unwritable()) problem("the start after it cannot write: " + *store.unwritable());
    if (store.keys().size() != career.size()) problem(std::to_string(store.keys().size()) + " keys");
  }
  for (const auto& [key, bytes] : career)
    if (testsupport::rawValue(dir / "vaqtrnHD.sqlite", key) != std::optional<testsupport::RawBytes>(bytes))
      problem(key + " is not as stored");
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".salvage") != std::string::npos || name.find("-journal") != std::string::npos)
      problem(name + " is left");
    if (name.find(".corrupt-") != std::string::npos) kept += testsupport::fileBytes(entry.path()) == damagedBytes;
  }
  if (kept != 1) problem(std::to_string(kept) + " copies of the damaged file are kept");
  LogCapture quiet;
  if (Store(kName, dir).recovery()) problem("a third start salvages again");
  return problems;
}

// The folder as a start killed before call `step` leaves it; false when the
// start ended before that call.
bool killStartAt(const fs::path& dir, std::size_t step) {
  const pid_t start = fork();
  if (start == 0) {
    std::size_t calls = 0;
    testsupport::FileChangeWatch watch([&](std::string_view) {
      if (calls++ == step) kill(getpid(), SIGKILL);
    });
    LogCapture quiet;
    Store store(kName, dir);
    _exit(0);
  }
  int status = 0;
  waitpid(start, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// One run: a start killed before call `step`, then the plain start, in a
// process of its own; exits 0 when all is well, else writes what is wrong.
[[noreturn]] void killedRun(const fs::path& damaged, const fs::path& dir, std::size_t step, bool mustTell,
                            const Career& career, const std::string& damagedBytes) {
  copyFolder(damaged, dir);
  std::string problems = killStartAt(dir, step) ? "" : "the start was not killed; ";
  problems += problemsAfter(dir, career, damagedBytes, mustTell);
  std::ofstream(dir.string() + ".problems") << problems;
  _exit(problems.empty() ? 0 : 1);
}

// The call at which the salvage takes the store's name.
std::size_t swapStep(const std::vector<std::string>& steps) {
  std::size_t swap = 0;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i] == "rename") swap = i;
  return swap;
}

struct Size {
  const char* name;
  int keys;
  std::size_t bytes;
  // The start is one after a start killed as the salvage was to take the
  // store's name: it brings the rows back from the set-aside file.
  bool afterAKill = false;
};

class KilledSalvageStart : public ::testing::TestWithParam<Size> {};

TEST_P(KilledSalvageStart, NeverLosesTheCareer) {
  testing::TempDir root;
  const fs::path damaged = root.path() / "damaged";
  fs::create_directories(damaged);
  const Career career = writeDamagedStore(damaged, GetParam().keys, GetParam().bytes);
  const std::string damagedBytes = testsupport::fileBytes(damaged / "vaqtrnHD.sqlite");
  fs::remove(damaged / "vaqtrnHD.lock");
  if (GetParam().afterAKill) {
    ASSERT_TRUE(killStartAt(damaged, swapStep(stepsOfAStart(damaged, root.path() / "count"))));
    fs::remove(damaged / "vaqtrnHD.lock");
    ASSERT_FALSE(fs::exists(damaged / "vaqtrnHD.sqlite"));
    ASSERT_TRUE(fs::exists(damaged / "vaqtrnHD.sqlite.salvage"));
  }
  const std::vector<std::string> steps = stepsOfAStart(damaged, root.path() / "count");
  // The kills up to the salvage's rename into place leave the bringing back
  // to the next start, which tells of it.
  const std::size_t swap = swapStep(steps);
  ASSERT_GT(swap, 0u);
  std::printf("%s: %zu calls change files, the salvage takes the store's name at call %zu\n", GetParam().name,
              steps.size(), swap);

  std::map<pid_t, std::size_t> running;
  std::vector<std::string> failures;
  auto reap = [&] {
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done <= 0) return;
    const std::size_t step = running.at(done);
    running.erase(done);
    const fs::path dir = root.path() / ("kill-" + std::to_string(step));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::ifstream in(dir.string() + ".problems");
      const std::string problems((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      failures.push_back("killed before call " + std::to_string(step) + " (" + steps[step] + "): " + problems);
    }
    fs::remove_all(dir);
  };
  for (std::size_t step = 0; step < steps.size(); ++step) {
    while (running.size() >= kAtOnce) reap();
    const fs::path dir = root.path() / ("kill-" + std::to_string(step));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) killedRun(damaged, dir, step, step <= swap, career, damagedBytes);
    running[run] = step;
  }
  while (!running.empty()) reap();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
}

const Size kSizes[] = {
    {"Small", 10, 200},           // a career's size: a few pages
    {"Large", 36, 100 * 1024},    // 3.6 MB: values over many overflow pages
    {"SmallAfterAKill", 10, 200, true},
};

INSTANTIATE_TEST_SUITE_P(Sizes, KilledSalvageStart, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
