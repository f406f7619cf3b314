#pragma once
// Plain HTTP to a ladder server on loopback from a chosen source address
// (127.0.0.1, 127.0.0.2, …: every 127.x.y.z is this machine), so a test can
// play many clients at once without meeting the server's limit per address.
#include <chrono>
#include <string>

#include "platform/value/value.h"

namespace loopback {

// A client socket on the server's port that a test drives byte by byte.
class RawConnection {
 public:
  RawConnection(int port, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  void send(char c);
  void send(const std::string& bytes);
  // True when the server closes the connection within ms (after whatever it answers).
  bool closedWithin(int ms);
  // Everything the server sent until it closed the connection or ms passed.
  std::string readAll(int ms);

 private:
  // Reads (into `into`, when given) until the server closes (true) or ms pass.
  bool readUntilClosed(int ms, std::string* into);

  int fd_;
  bool connected_ = false;
};

// What one gateway call answered: no answer at all, a result or a fault.
struct CallOutcome {
  bool answered = false;
  bool ok = false;
  platform::Value result;
  std::string fault;
};

// One call in one POST on a connection of its own, from `from`; an answer is
// waited for up to `within`.
CallOutcome call(int port, const std::string& from, const std::string& method, platform::Array args,
                 std::chrono::milliseconds within = std::chrono::seconds(10));

// The source address 127.0.0.n (n from 1 to 254).
std::string address(int n);

}  // namespace loopback
