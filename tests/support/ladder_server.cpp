/*
 * Forks and executes a ladder server, then learns its port from the first line it prints. The
 * constructor blocks until that line or the end of the output arrives, so a finished object has a
 * server that has announced its port. Database and request log share one temporary folder, which
 * the other methods read or write while the server runs.
 */
#include "support/ladder_server.h"

#include <signal.h>
#include <sqlite3.h>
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
  // execv does not search PATH, so this bare name is looked up in the working directory.
  return "cardleague-ladder";
#endif
}

LadderServer::LadderServer(const std::function<void(const std::filesystem::path&)>& prepareDb,
                           const std::vector<std::string>& extraArgs)
    : dir_(makeTempDir("ladder")) {
  if (prepareDb) prepareDb(dir_ / "ladder.sqlite");
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("ladder server: no pipe");
  std::vector<std::string> args{ladderServerBinary().string(), "--port", "0", "--db", (dir_ / "ladder.sqlite").string(),
                                 "--log", (dir_ / "requests.log").string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change or go away before execv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    // _exit leaves without running the exit handlers and stream flushes copied from the test
    // process.
    _exit(127);
  }
  // With this copy of the writing end open, fgets would never see the end of output from a server
  // that died silently.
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
    // Waits for the end first, so the server is no longer using the folder when it is removed.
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

long LadderServer::residentKiB() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  // From "VmRSS:     5120 kB" stol skips the blanks, stops at the unit and gives 5120. Without
  // such a line, or without the file, the answer is -1.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void LadderServer::seedPlayers(std::size_t count) const {
  sqlite3* db = nullptr;
  if (sqlite3_open((dir_ / "ladder.sqlite").string().c_str(), &db) != SQLITE_OK) throw std::runtime_error("seed: no database");
  // Waits up to five seconds for a lock that another connection, such as the server's, holds.
  sqlite3_busy_timeout(db, 5000);
  std::string columns = "name", marks = "?";
  // Adds 25 columns with literal values: id1 to id5 get 1 to 5, the other twenty 100. Only name
  // and wins are left as parameters 1 and 2.
  for (const char* group : {"id", "xl", "fq", "wl", "hj"})
    for (int i = 1; i <= 5; ++i) {
      columns += std::string(",") + group + std::to_string(i);
      marks += group == std::string("id") ? "," + std::to_string(i) : ",100";
    }
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO ladder(" + columns + ",wins) VALUES(" + marks + ",?)").c_str(), -1, &insert, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = "p" + std::to_string(i);
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 2, static_cast<double>(i));
    sqlite3_step(insert);
    // Makes the statement ready to run again; the next round binds both parameters anew.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  if (!committed) throw std::runtime_error("seed: the rows were not stored");
}

}  // namespace testsupport
