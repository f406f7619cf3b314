#include "gateway.h"

#include "platform/remoting/envelope.h"

namespace ladder {

using platform::Value;
using platform::remoting::Envelope;
using platform::remoting::Message;

namespace {

Value statusBody(const std::string& description) {
  Value status;
  status.set("code", "AMFPHP_RUNTIME_ERROR");
  status.set("level", "error");
  status.set("description", description);
  return status;
}

Message answerMessage(LadderService& service, const Message& request) {
  const Answer a = request.body.isArray() ? service.handle(request.target, request.body.asArray())
                                          : Answer{false, {}, "the arguments must be a list"};
  if (a.ok) return {request.response + "/onResult", "null", a.body};
  return {request.response + "/onStatus", "null", statusBody(a.description)};
}

}  // namespace

GatewayReply answerRequest(LadderService& service, std::string_view requestBytes) {
  auto decoded = platform::remoting::decodeEnvelope(requestBytes);
  if (!decoded.envelope) return {400, "malformed remoting request: " + decoded.error};
  Envelope reply;
  for (const Message& m : decoded.envelope->messages) reply.messages.push_back(answerMessage(service, m));
  return {200, platform::remoting::encodeEnvelope(reply)};
}

}  // namespace ladder
