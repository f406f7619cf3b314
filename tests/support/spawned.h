#pragma once
// A program run in the background, for tests that act on it while it runs
// (send it a signal once it printed something) and then wait for its end
// with a deadline.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class Spawned {
 public:
  // Starts argv[0] (a path) with argv, the environment plus `env`, standard
  // input from /dev/null and standard output and error into one pipe.
  explicit Spawned(const std::vector<std::string>& argv,
                   const std::vector<std::pair<std::string, std::string>>& env = {});
  ~Spawned();  // kills and reaps the program when it still runs
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;

  // Reads the output until it holds `text` or `timeout` passed; true when it does.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  void signal(int sig);
  // The exit status once the program ended within `timeout` (-1 when a
  // signal ended it); nullopt when it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  const std::string& output() const { return output_; }

 private:
  // Reads what arrives within `waitMs`; answers the bytes read (0 when
  // nothing came, or the output has ended).
  std::size_t readSome(int waitMs);

  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string output_;
  bool ended_ = false;  // the output's end was read
  std::optional<int> status_;
};

}  // namespace testsupport
