#pragma once
// One blocking HTTP POST with one total time limit (name lookup, connect,
// sending, status line, headers and body all count against it) and a cap on
// the reply size: what the remoting worker sends, through libcurl. Safe to
// call from any thread. A peer that answers slowly, byte by byte, or not at
// all is cut at the limit; another thread can abandon the call at any moment
// through the flag, and the call then returns within a few tens of
// milliseconds. A proxy set in the environment (http_proxy, no_proxy) is
// used, except for loopback hosts, which are always reached directly.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::remoting {

struct HttpReply {
  bool ok = false;
  std::string body;   // the reply when ok
  std::string error;  // why not, when not ok
};

// Readies the HTTP library for the whole process; to be called on the main
// thread before calls are made on others (the remoting worker's start does).
// httpPost readies it too, on its own thread, when nothing did before.
void readyHttp();

// url is "http://host[:port]/path". The call gives up when *abandon turns true.
HttpReply httpPost(std::string_view url, std::string_view contentType, const std::string& body,
                   double timeoutMs, std::size_t maxReplyBytes, const std::atomic<bool>* abandon = nullptr);

}  // namespace platform::remoting
