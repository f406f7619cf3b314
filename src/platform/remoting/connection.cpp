#include "platform/remoting/connection.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/remoting/envelope.h"
#include "platform/remoting/http_post.h"
#include "platform/system/log.h"
#include "platform/system/printable.h"

namespace platform::remoting {

namespace {

constexpr std::string_view kResponseUri = "/1";

// One call from the moment it is made until its handler has run.
struct PendingCall {
  std::weak_ptr<int> owner;
  std::string method;
  std::string url;
  std::string request;  // the encoded envelope
  double timeoutMs = 0;
  ResultHandler onResult;
  FaultHandler onFault;
  // Written by the worker under the lock, read by the main thread after done.
  bool done = false;
  std::optional<Value> result;
  Fault fault;
};

// A fault's words as one printable line of at most kMostFaultChars
// characters: control bytes, bytes that are not UTF-8 and the backslash
// escaped, and a longer text cut to kMostFaultChars - 1 characters and "…",
// never inside a character or an escape. An escape counts as its length.
std::string faultLine(std::string_view text) {
  std::string out;
  std::size_t characters = 0, cut = 0;  // cut: out's length at kMostFaultChars - 1 characters at the most
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text[i] == '\\' ? 0 : printableCharacterBytes(text, i);
    const std::string piece = n != 0 ? std::string(text.substr(i, n)) : printable(text.substr(i, 1));
    characters += n != 0 ? 1 : piece.size();
    if (characters > kMostFaultChars) return out.substr(0, cut) + "…";
    out += piece;
    if (characters < kMostFaultChars) cut = out.size();
    i += n != 0 ? n : 1;
  }
  return out;
}

// Reads the answer to the one message of a request out of the reply bytes.
void readReply(PendingCall& call, const HttpReply& http) {
  if (!http.ok) {
    call.fault.description = http.error;
    return;
  }
  auto decoded = decodeEnvelope(http.body);
  if (!decoded.envelope) {
    call.fault.description = "malformed reply: " + decoded.error;
    return;
  }
  for (const Message& m : decoded.envelope->messages) {
    switch (outcomeOf(m, kResponseUri)) {
      case Outcome::Result: call.result = m.body; return;
      case Outcome::Status:
        call.fault.description = faultDescription(m.body);
        call.fault.status = m.body;
        return;
      case Outcome::Other: break;
    }
  }
  call.fault.description = "reply has no answer for the call";
}

// The calls of every connection, sent one after another by one worker, each
// within its own deadline, so a slow call holds the ones behind it no longer
// than that. At exit the call in progress is abandoned: the worker drops it at
// its next look at the flag, a few milliseconds later, and the game's end
// never waits on the network.
class Dispatcher {
 public:
  ~Dispatcher() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    abandon_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  // A call that no worker can send (the system gave no thread) fails with
  // a fault at the next delivery, as an unreachable server's does.
  void add(std::shared_ptr<PendingCall> call) {
    std::lock_guard lock(mutex_);
    if (startWorker()) {
      unsent_.push_back(call);
    } else {
      call->fault.description = "no thread to send the call";
      call->done = true;
    }
    calls_.push_back(std::move(call));
    wake_.notify_all();
  }

  // Hands over the finished calls at the front, in the order made.
  void deliver() {
    for (;;) {
      std::shared_ptr<PendingCall> call;
      {
        std::lock_guard lock(mutex_);
        if (calls_.empty() || !calls_.front()->done) return;
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      answer(*call);
    }
  }

  bool inFlight() {
    std::lock_guard lock(mutex_);
    return !calls_.empty();
  }

  bool await(double maxMs) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, std::chrono::microseconds(static_cast<long long>(maxMs * 1000)), [this] {
      for (const auto& c : calls_) if (!c->done) return false;
      return true;
    });
  }

 private:
  static void answer(PendingCall& call) {
    if (call.owner.expired()) {
      debugLog("remoting: ", call.method, " answered after its connection closed; dropped");
      return;
    }
    if (call.result) {
      if (call.onResult) call.onResult(*call.result);
      return;
    }
    call.fault.description = faultLine(call.fault.description);
    debugLog("remoting: ", call.method, " failed: ", call.fault.description);
    if (call.onFault) call.onFault(call.fault);
  }

  bool startWorker() {
    if (worker_.joinable()) return true;
    readyHttp();  // here, on the thread that makes the calls
    try {
      worker_ = std::thread([this] { work(); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !unsent_.empty(); });
      if (stopping_) return;
      auto call = std::move(unsent_.front());
      unsent_.pop_front();
      lock.unlock();
      const HttpReply http = httpPost(call->url, kContentType, call->request, call->timeoutMs, kMaxReplyBytes, &abandon_);
      PendingCall answered;
      readReply(answered, http);
      lock.lock();
      call->result = std::move(answered.result);
      call->fault = std::move(answered.fault);
      call->done = true;
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<PendingCall>> calls_;   // made, not yet delivered
  std::deque<std::shared_ptr<PendingCall>> unsent_;  // made, not yet sent
  bool stopping_ = false;
  std::atomic<bool> abandon_{false};
  std::thread worker_;
};

Dispatcher& dispatcher() {
  static Dispatcher d;
  return d;
}

}  // namespace

Connection::Connection(std::string gatewayUrl) : url_(std::move(gatewayUrl)), alive_(std::make_shared<int>(0)) {}

Connection::~Connection() = default;

void Connection::callWith(std::string method, ResultHandler onResult, FaultHandler onFault, Array arguments) {
  auto call = std::make_shared<PendingCall>();
  call->owner = alive_;
  call->url = url_;
  call->timeoutMs = callTimeoutMs();
  call->request = encodeEnvelope(requestEnvelope({{method, std::move(arguments)}}));
  call->method = std::move(method);
  call->onResult = std::move(onResult);
  call->onFault = std::move(onFault);
  dispatcher().add(std::move(call));
}

void deliverAnswers() { dispatcher().deliver(); }
bool callsInFlight() { return dispatcher().inFlight(); }
bool awaitAnswers(double maxMs) { return dispatcher().await(maxMs); }

namespace {
double theCallTimeoutMs = kDefaultCallTimeoutMs;
}

void setCallTimeoutMs(double ms) {
  if (!(std::isfinite(ms) && ms > 0)) {
    debugLog("remoting: call deadline of ", ms, " ms refused; keeping ", callTimeoutMs(), " ms");
    return;
  }
  theCallTimeoutMs = ms;
}

double callTimeoutMs() { return theCallTimeoutMs; }

}  // namespace platform::remoting
