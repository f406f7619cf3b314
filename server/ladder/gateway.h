#pragma once
// The remoting gateway: decodes a request envelope, hands each message to the
// ladder service in order and encodes the reply envelope with one answer per
// message ("/n/onResult" or "/n/onStatus"). A request is refused (HTTP 400)
// when it does not decode or holds more than kMaxMessages messages; the
// results of one reply take at most kMaxResultBytes, a message whose result
// would pass that is answered with a fault instead, so a reply always stays
// within what the game's client reads.
#include <cstddef>
#include <string>
#include <string_view>

#include "ladder_service.h"

namespace ladder {

// The largest request body taken (HTTP 413 above).
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;
// The game sends one call per request.
inline constexpr std::size_t kMaxMessages = 16;
inline constexpr std::size_t kMaxResultBytes = 768 * 1024;

struct GatewayReply {
  int status = 200;
  std::string body;
};

GatewayReply answerRequest(LadderService& service, std::string_view requestBytes);

}  // namespace ladder
