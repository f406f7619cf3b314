/*
 * Turns the bytes of one request into an HTTP status and a reply body. The envelope is decoded
 * first; each message then goes to the service in turn, and its answer becomes an encoded result
 * or a fault at the same position in the reply. Only results count towards the byte budget; faults
 * are covered by the framing and request allowances in the compile-time check.
 */
#include "gateway.h"

#include "platform/remoting/amf0.h"
#include "platform/remoting/connection.h"
#include "platform/remoting/envelope.h"

namespace ladder {

using platform::Value;
using platform::remoting::EncodedMessage;
using platform::remoting::Message;

namespace {

// What a reply may add to its results: the faults, whose texts echo at most
// the request's own response URIs, and the envelope's framing.
constexpr std::size_t kMaxFramingPerMessage = 512;
// At worst 786432 + 65536 + 16 * 512 = 860160 bytes, so raising one of these limits must keep the
// sum within the client's cap.
static_assert(kMaxResultBytes + kMaxRequestBytes + kMaxMessages * kMaxFramingPerMessage <=
                  platform::remoting::kMaxReplyBytes,
              "a reply must fit the client's reply cap");

EncodedMessage faultMessage(const Message& request, const std::string& description) {
  Value status;
  status.set("code", "AMFPHP_RUNTIME_ERROR");
  status.set("level", "error");
  status.set("description", description);
  return {request.response + "/onStatus", "null", platform::amf0::encode(status)};
}

Answer answerOf(LadderService& service, const Message& request) {
  if (!request.body.isArray()) return {false, {}, "the arguments must be a list"};
  return service.handle(request.target, request.body.asArray());
}

}  // namespace

GatewayReply answerRequest(LadderService& service, std::string_view requestBytes) {
  auto decoded = platform::remoting::decodeEnvelope(requestBytes);
  if (!decoded.envelope) return {400, "malformed remoting request: " + decoded.error};
  const auto& messages = decoded.envelope->messages;
  if (messages.size() > kMaxMessages)
    return {400, "too many messages in one request: " + std::to_string(messages.size()) + " (at most " +
                     std::to_string(kMaxMessages) + ")"};
  std::vector<EncodedMessage> reply;
  std::size_t resultBytes = 0;
  for (const Message& m : messages) {
    const Answer a = answerOf(service, m);
    if (!a.ok) {
      reply.push_back(faultMessage(m, a.description));
      continue;
    }
    std::string result = platform::amf0::encode(a.body);
    // The call has already run here, so whatever it changed stays changed even when a fault
    // replaces its result. A refused result adds nothing to the sum: after 700 KiB, one of 100 KiB
    // is refused but a later one of 50 KiB still fits.
    if (resultBytes + result.size() > kMaxResultBytes) {
      reply.push_back(faultMessage(m, "the answers of this request would pass " + std::to_string(kMaxResultBytes) + " bytes"));
      continue;
    }
    resultBytes += result.size();
    reply.push_back({m.response + "/onResult", "null", std::move(result)});
  }
  return {200, platform::remoting::encodeEnvelope(reply)};
}

}  // namespace ladder
