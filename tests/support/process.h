#pragma once
// Runs a shell command and collects what it prints (stdout and stderr), or
// the game binary on a script, ended by itself or killed as a device dies.
#include <cstdint>
#include <filesystem>
#include <string>

namespace testsupport {

struct CommandRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
};

CommandRun runCommand(const std::string& command);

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

}  // namespace testsupport
