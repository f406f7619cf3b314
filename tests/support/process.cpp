#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

CommandRun runCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) run.out.append(buf.data(), n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  int out[2];
  if (argv.empty() || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot start a program");
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  pipe_ = out[0];
}

RunningProgram::~RunningProgram() {
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) close(pipe_);
}

void RunningProgram::readAvailable(int waitMs) {
  pollfd p{pipe_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return;
  std::array<char, 4096> buf;
  const ssize_t n = read(pipe_, buf.data(), buf.size());
  if (n > 0) out_.append(buf.data(), static_cast<std::size_t>(n));
}

bool RunningProgram::waitForOutput(const std::string& text, std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (out_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= until) return false;
    readAvailable(10);
  }
  return true;
}

std::optional<int> RunningProgram::waitForExit(std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (!status_) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    readAvailable(10);
  }
  return status_;
}

void RunningProgram::signal(int number) {
  if (!status_) kill(pid_, number);
}

}  // namespace testsupport
