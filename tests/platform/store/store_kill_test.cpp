// A player's device may die at any moment. The store must then hold exactly
// what one of its flushes wrote — never a torn mixture — and every flush that
// had finished must survive.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"
#include "platform/system/random.h"

namespace platform {
namespace {

constexpr const char* kName = "vaqtrnHD";
constexpr int kFirstOfRun = 1'000'000;  // run r writes the numbers r * kFirstOfRun + 0, 1, 2, …

// A large value whose every part depends on n, so any mixture of two writes shows.
Value bigValue(int n) {
  Array entries;
  for (int i = 0; i < 400; ++i) {
    entries.push_back(Record{{"n", n}, {"i", i}, {"text", std::string(500, static_cast<char>('a' + (n + i) % 26))}});
  }
  return Record{{"n", n}, {"entries", std::move(entries)}};
}

// The child: flushes ever newer values under two keys at once and reports each
// finished flush with one byte on the pipe, until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int first, int reportFd) {
  Store store(kName, dir);
  for (int n = first; n < first + 100000; ++n) {
    store.set("heroarr", bigValue(n));
    store.set("jqian", n);
    if (!store.flush()) _exit(2);
    if (write(reportFd, "!", 1) != 1) _exit(3);
  }
  _exit(0);
}

TEST(StoreKill, KilledWriterLeavesOneWholeFlush) {
  testing::TempDir dir;
  Random chance(20240601);
  for (int run = 1; run <= 6; ++run) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int first = run * kFirstOfRun;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      writeUntilKilled(dir.path(), first, pipeFds[1]);
    }
    close(pipeFds[1]);

    // Let a few flushes finish, then strike somewhere inside a later one.
    const int finished = 1 + chance.intBelow(4);
    char byte;
    for (int i = 0; i < finished; ++i) ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "writer died early";
    usleep(static_cast<useconds_t>(chance.intBelow(30000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

    Store store(kName, dir.path());
    const Value stored = store.get("heroarr");
    const int n = static_cast<int>(stored["n"].asNumber(-1));
    EXPECT_GE(n, first + finished - 1) << "a finished flush was lost, run " << run;
    EXPECT_EQ(stored, bigValue(n)) << "torn value, run " << run;
    EXPECT_EQ(store.get("jqian"), Value(n)) << "the two keys of one flush disagree, run " << run;
  }
}

}  // namespace
}  // namespace platform
