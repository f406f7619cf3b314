#pragma once
// Runs a shell command and collects what it prints (stdout and stderr).
#include <string>

namespace testsupport {

struct CommandRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
};

CommandRun runCommand(const std::string& command);

}  // namespace testsupport
