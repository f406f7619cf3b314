/*
 * Starts programs with their output on a pipe and turns the raw wait status into an exit code, or
 * -1 when a signal ended them. runCommand blocks until the command is done, while playScript and
 * RunningProgram take turns between reading the pipe and asking waitpid without blocking. That
 * alternation matters: a program whose pipe fills up would stop in its write and never exit.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <stdexcept>

namespace testsupport {

CommandRun runCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) run.out.append(buf.data(), n);
  const int raw = pclose(pipe);
  // pclose gives a raw wait status: an exit with 3 arrives as 768 and is unpacked to 3.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

namespace {

// The child's side: the game on the script, its standard output line by line
// into `output`, its errors dropped.
[[noreturn]] void execGame(const std::filesystem::path& storeDir, std::uint64_t seed,
                           const std::filesystem::path& script, int output) {
  const int null = open("/dev/null", O_WRONLY);
  dup2(output, 1);
  dup2(null, 2);
  setenv("CARDLEAGUE_ADVERTS", "off", 1);
  // stdbuf preloads its library ahead of the address sanitizer's runtime in
  // the sanitizer build; the sanitizer is told that this is fine.
  const char* asan = getenv("ASAN_OPTIONS");
  // Appends to options already set, so they stay in force. This runs after the fork and leaves the
  // test's own environment alone.
  setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
  const std::string binary = std::string(CARDLEAGUE_BINARY_DIR) + "/cardleague";
  const std::string seedText = std::to_string(seed);
  // Into a pipe, standard output is normally buffered in blocks; -oL makes each line come through
  // as it is printed, which killAtFirstLine depends on.
  execl("/usr/bin/stdbuf", "stdbuf", "-oL", binary.c_str(), "--headless", "--seed", seedText.c_str(), "--store",
        storeDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

StartedGame startGame(const std::filesystem::path& storeDir, std::uint64_t seed, const std::filesystem::path& script) {
  StartedGame game;
  int fds[2];
  if (pipe(fds) != 0) return game;
  game.pid = fork();
  if (game.pid == 0) {
    close(fds[0]);
    execGame(storeDir, seed, script, fds[1]);
  }
  // Only the game may hold the writing end, or its end would not show as end of output.
  close(fds[1]);
  if (game.pid < 0) {
    close(fds[0]);
    return game;
  }
  // Lets a reader come back from an empty pipe. The flag sits on the reading end alone, so the
  // game's own writes still block as usual.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  game.output = fds[0];
  return game;
}

GameRun playScript(const std::filesystem::path& storeDir, std::uint64_t seed, const std::filesystem::path& script,
                   bool killAtFirstLine) {
  GameRun run;
  const StartedGame game = startGame(storeDir, seed, script);
  if (game.pid < 0) return run;
  auto drain = [&] {
    std::array<char, 4096> buf;
    // Stops at the end of output as well as at an empty pipe, where read answers -1.
    for (ssize_t n; (n = read(game.output, buf.data(), buf.size())) > 0;) run.out.append(buf.data(), static_cast<std::size_t>(n));
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  int raw = 0;
  for (;;) {
    drain();
    const bool lineArrived = run.out.find('\n') != std::string::npos;
    if ((killAtFirstLine && lineArrived) || std::chrono::steady_clock::now() > deadline) {
      kill(game.pid, SIGKILL);
      waitpid(game.pid, &raw, 0);
      // A run killed by the deadline before any line came is not marked as killed; its status
      // stays -1 too.
      run.killed = killAtFirstLine && lineArrived;
      break;
    }
    if (waitpid(game.pid, &raw, WNOHANG) == game.pid) {
      // The game may have printed between the drain above and its exit, so the rest is fetched
      // once more.
      drain();
      run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(game.output);
  return run;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  int out[2];
  // O_CLOEXEC closes both original descriptors at execv. The copies dup2 makes do not carry the
  // flag, so the program keeps only its standard output and error.
  if (argv.empty() || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot start a program");
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    // putenv keeps the pointer instead of copying; the caller's strings last until execv replaces
    // the process.
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  pipe_ = out[0];
}

RunningProgram::~RunningProgram() {
  // Once status_ is set the process has been reaped and its id may belong to another one, so it
  // must not be signalled.
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) close(pipe_);
}

void RunningProgram::readAvailable(int waitMs) {
  pollfd p{pipe_, POLLIN, 0};
  // One call takes at most 4096 bytes, so callers loop.
  if (poll(&p, 1, waitMs) <= 0) return;
  std::array<char, 4096> buf;
  const ssize_t n = read(pipe_, buf.data(), buf.size());
  if (n > 0) out_.append(buf.data(), static_cast<std::size_t>(n));
}

bool RunningProgram::waitForOutput(const std::string& text, std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  // The text is looked for before the clock, so output already collected succeeds even with a
  // `within` of zero.
  while (out_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= until) return false;
    readAvailable(10);
  }
  return true;
}

std::optional<int> RunningProgram::waitForExit(std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  // The stored status makes later calls return at once; a second waitpid for a reaped child would
  // fail.
  while (!status_) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    // Doubles as the pause between two checks, up to 10 ms, and keeps the pipe from filling.
    readAvailable(10);
  }
  return status_;
}

void RunningProgram::signal(int number) {
  if (!status_) kill(pid_, number);
}

}  // namespace testsupport
