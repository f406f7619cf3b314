#include "support/ladder_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "support/harness.h"

namespace testsupport {

std::filesystem::path ladderServerBinary() {
#ifdef CARDLEAGUE_BINARY_DIR
  return std::filesystem::path(CARDLEAGUE_BINARY_DIR) / "cardleague-ladder";
#else
  return "cardleague-ladder";
#endif
}

LadderServer::LadderServer() : dir_(makeTempDir("ladder")) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("ladder server: no pipe");
  const std::string binary = ladderServerBinary().string(), db = (dir_ / "ladder.sqlite").string(),
                    log = (dir_ / "requests.log").string();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", db.c_str(), "--log", log.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[128] = {};
  const bool started = lines && std::fgets(line, sizeof line, lines);
  if (lines) std::fclose(lines);
  const std::string first = started ? line : "";
  const auto colon = first.rfind(':');
  if (first.rfind("listening on ", 0) != 0 || colon == std::string::npos)
    throw std::runtime_error("ladder server did not start: " + first);
  port_ = std::stoi(first.substr(colon + 1));
}

LadderServer::~LadderServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> LadderServer::requestLog() const {
  std::vector<std::string> out;
  std::ifstream in(dir_ / "requests.log");
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace testsupport
