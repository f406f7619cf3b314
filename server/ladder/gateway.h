#pragma once
// The remoting gateway: decodes a request envelope, hands each message to the
// ladder service in order and encodes the reply envelope with one answer per
// message ("/n/onResult" or "/n/onStatus").
#include <string>
#include <string_view>

#include "ladder_service.h"

namespace ladder {

struct GatewayReply {
  int status = 200;
  std::string body;
};

GatewayReply answerRequest(LadderService& service, std::string_view requestBytes);

}  // namespace ladder
