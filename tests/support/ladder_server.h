#pragma once
// A real ladder server process for tests: started on a free loopback port
// with its own database and request log, stopped when the object goes.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class LadderServer {
 public:
  // prepareDb, when given, may write the database file before the server
  // opens it; extraArgs go on the server's command line after its own.
  explicit LadderServer(const std::function<void(const std::filesystem::path& db)>& prepareDb = {},
                        const std::vector<std::string>& extraArgs = {});
  ~LadderServer();
  LadderServer(const LadderServer&) = delete;
  LadderServer& operator=(const LadderServer&) = delete;

  int port() const { return port_; }
  std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string gatewayUrl() const { return "http://" + hostAndPort() + "/amfphp/gateway.php"; }
  // The calls the server received so far, one JSON line each:
  // {"call":"quelvark.read","args":[...]}.
  std::vector<std::string> requestLog() const;
  const std::filesystem::path& dir() const { return dir_; }
  pid_t pid() const { return pid_; }
  // The server's resident memory in KiB, from /proc.
  long residentKiB() const;
  // Writes `count` registered players straight into the server's database
  // (one transaction, much quicker than registering them): "p0", "p1", …,
  // player i with i wins, heroes 1 to 5 and every stat 100.
  void seedPlayers(std::size_t count) const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The path of the built ladder server binary.
std::filesystem::path ladderServerBinary();

}  // namespace testsupport
