#pragma once
// The remoting client: Connection(gateway URL).call("service.method", onResult,
// onFault, args...). Each call is one HTTP POST of an AMF0 envelope, sent on a
// worker thread in the order the calls were made; its answer or fault is handed
// back to the main loop, which runs the handlers between ticks, again in the
// order the calls were made. A refused connection, a time-out, an HTTP error,
// a body above the size cap or a reply that does not decode is a fault with a
// description, never a crash and never a frozen screen. The time-out is one
// deadline for the whole call (connect, request, status line, headers and
// body), counted from the moment the worker starts sending it; a call still
// running when the game ends is abandoned, so ending never waits on it.
//
// The handlers of a Connection that has been destroyed never run, so a screen
// that owns its connection is never called back after it is gone.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/value/value.h"

namespace platform::remoting {

// The most bytes a reply may have.
inline constexpr std::size_t kMaxReplyBytes = 1 << 20;

// The most characters of a fault's description: a server's words reach the
// debug log escaped (printable(), one line) and cut to this, ending in "…".
inline constexpr std::size_t kMostFaultChars = 300;

struct Fault {
  std::string description;  // one printable line of at most kMostFaultChars characters
  Value status;  // the onStatus body when the service sent one
};

using ResultHandler = std::function<void(const Value&)>;
using FaultHandler = std::function<void(const Fault&)>;

class Connection {
 public:
  explicit Connection(std::string gatewayUrl);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void callWith(std::string method, ResultHandler onResult, FaultHandler onFault, Array arguments);
  template <class... Args>
  void call(std::string method, ResultHandler onResult, FaultHandler onFault, Args&&... args) {
    callWith(std::move(method), std::move(onResult), std::move(onFault), Array{Value(std::forward<Args>(args))...});
  }

  const std::string& url() const { return url_; }

 private:
  std::string url_;
  std::shared_ptr<int> alive_;  // its weak twins tell pending calls whether to answer
};

// Runs the handlers of every finished call whose earlier calls are done too.
// The frame loop calls it once a tick.
void deliverAnswers();
// True while some call has not been delivered yet.
bool callsInFlight();
// Blocks until every call made so far has its answer (or maxMs pass); then
// deliverAnswers() hands them all over. Used by the virtual clock, so that a
// headless run that talks to a real server stays deterministic.
bool awaitAnswers(double maxMs);
inline constexpr double kDefaultCallTimeoutMs = 5000;
// The deadline of each call made from now on; kDefaultCallTimeoutMs until a
// program sets its own. A value that is not a number above 0 is refused
// with a debug line.
void setCallTimeoutMs(double ms);
double callTimeoutMs();

}  // namespace platform::remoting
