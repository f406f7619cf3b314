#pragma once
// A misbehaving HTTP peer on a free loopback port, for the remoting client's
// deadline: every connection it accepts has its request read, then gets the
// script's reply (or what its answer function makes of the request), part of
// it at once and the rest one byte a gap, and is then closed or held open
// until the peer goes.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/value/value.h"

namespace testsupport {

struct PeerScript {
  std::string reply;                                      // the bytes sent back
  std::size_t atOnce = std::numeric_limits<std::size_t>::max();  // how many go at once
  std::chrono::milliseconds gap{100};                     // between the later bytes
  bool holdOpen = false;                                  // after the reply; else it closes
};

// The reply to one request, made from its whole bytes (headers and body).
using PeerAnswer = std::function<std::string(const std::string& request)>;

class FakePeer {
 public:
  explicit FakePeer(PeerScript script);
  // A peer that answers each request with what `answer` makes of it, at once.
  explicit FakePeer(PeerAnswer answer);
  ~FakePeer();
  FakePeer(const FakePeer&) = delete;
  FakePeer& operator=(const FakePeer&) = delete;

  int port() const { return port_; }
  std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string gatewayUrl() const { return "http://" + hostAndPort() + "/amfphp/gateway.php"; }
  int connections() const { return connections_; }

 private:
  void acceptConnections();
  void serve(int fd);
  bool pause(std::chrono::milliseconds ms) const;  // false once the peer is going

  PeerScript script_;
  PeerAnswer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::vector<std::thread> served_;
  std::thread acceptor_;
};

// A whole HTTP 200 reply around an AMF body, with its Content-Length.
std::string httpReply(const std::string& body);
// The AMF reply envelope that answers the call "/1" with `result`.
std::string resultEnvelope(const platform::Value& result);
// A whole HTTP reply answering a getData with `rows` ladder rows, packed as a
// hostile peer packs them: up to 1000 distinct rows ("p0" with 0 wins, "p1"
// with 1, …), the rest AMF references to them, so 200,000 rows stay within
// the client's reply cap.
std::string bigLadderReply(std::size_t rows);

}  // namespace testsupport
