#pragma once
// One blocking HTTP POST with a total time limit and a cap on the reply size:
// what the remoting worker sends. Safe to call from any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::remoting {

struct HttpReply {
  bool ok = false;
  std::string body;   // the reply when ok
  std::string error;  // why not, when not ok
};

// url is "http://host[:port]/path".
HttpReply httpPost(std::string_view url, std::string_view contentType, const std::string& body,
                   double timeoutMs, std::size_t maxReplyBytes);

}  // namespace platform::remoting
