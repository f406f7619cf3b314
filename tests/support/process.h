#pragma once
// Runs a shell command and collects what it prints (stdout and stderr), or
// the game binary on a script, ended by itself or killed as a device dies, or
// a program in the background, watched as it runs.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct CommandRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
};

CommandRun runCommand(const std::string& command);

// The game binary started headless on the store in `storeDir` with `seed`,
// adverts off, playing `script`: its standard output line buffered into a
// non-blocking pipe, its standard error dropped. pid -1 when it could not
// be started.
struct StartedGame {
  pid_t pid = -1;
  int output = -1;  // the pipe's reading end, the caller's to close
};
StartedGame startGame(const std::filesystem::path& storeDir, std::uint64_t seed, const std::filesystem::path& script);

struct GameRun {
  bool killed = false;  // killed (SIGKILL) after its first printed line
  int status = -1;      // the exit status of a run that ended by itself; -1 otherwise
  std::string out;      // what it printed on standard output
};

// Runs the game binary headless on the store in `storeDir` with `seed`,
// adverts off, playing `script`. With `killAtFirstLine` the game is killed
// the moment its first printed line arrives (its standard output is line
// buffered); otherwise it runs to its end. A run still going after three
// minutes is killed and reported with status -1.
GameRun playScript(const std::filesystem::path& storeDir, std::uint64_t seed, const std::filesystem::path& script,
                   bool killAtFirstLine);

// A program started in the background with extra environment variables
// ("NAME=value"), its stdout and stderr read as they come. Killed and reaped
// when the object goes, if it still runs.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Reads output until it holds `text` (true) or `within` has passed (false).
  bool waitForOutput(const std::string& text, std::chrono::milliseconds within);
  // Waits up to `within` for the program to end: its exit status, -1 when a
  // signal ended it; nothing while it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds within);
  void signal(int number);
  const std::string& output() const { return out_; }

 private:
  void readAvailable(int waitMs);

  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string out_;
  std::optional<int> status_;
};

}  // namespace testsupport
