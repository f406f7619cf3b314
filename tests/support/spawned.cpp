/*
 * Runs a program in a child process and gathers its output and errors in one string. Output is
 * read only while a waiting method runs, so output() shows what those calls have collected so far.
 * After a failed pipe or fork, pid_ is not positive and the methods do no signalling or waiting.
 */
#include "support/spawned.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace testsupport {

using Clock = std::chrono::steady_clock;

Spawned::Spawned(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    // A program that reads its input meets the end at once and does not take the test's own.
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  pipe_ = fds[0];
}

Spawned::~Spawned() {
  // A set status_ means the child was already reaped, and its id may have been reused.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) ::close(pipe_);
}

std::size_t Spawned::readSome(int waitMs) {
  if (pipe_ < 0 || ended_) return 0;
  pollfd p{pipe_, POLLIN, 0};
  if (::poll(&p, 1, waitMs) <= 0) return 0;
  char buffer[4096];
  const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
  // Zero means that every writer has closed the pipe; a read error is treated as the end too.
  if (n <= 0) {
    ended_ = true;
    return 0;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  return static_cast<std::size_t>(n);
}

bool Spawned::waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (output_.find(text) == std::string::npos && !ended_ && Clock::now() < end) readSome(20);
  // Searches again, since the last read may have brought the text just as the time ran out.
  return output_.find(text) != std::string::npos;
}

void Spawned::signal(int sig) {
  if (pid_ > 0 && !status_) ::kill(pid_, sig);
}

std::optional<int> Spawned::waitForExit(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    if (pid_ <= 0) return std::nullopt;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      break;
    }
    if (Clock::now() >= end) return std::nullopt;
    // After the end of output readSome returns without waiting, and the sleep keeps this loop from
    // spinning.
    if (readSome(10) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Collects what was still in the pipe at exit. With no wait, a descendant that holds the pipe
  // open cannot stall this.
  while (readSome(0) > 0) {
  }
  return status_;
}

}  // namespace testsupport
