#pragma once
// The remoting envelope that carries AMF0 values over HTTP: a version, a list
// of headers and a list of messages. A request message names the service
// method as its target ("quelvark.read") and a response URI ("/1"); the reply
// answers with the target "/1/onResult" or "/1/onStatus" and the result or
// the fault as its body.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace platform::remoting {

inline constexpr std::string_view kContentType = "application/x-amf";

struct Header {
  std::string name;
  bool mustUnderstand = false;
  Value content;
};

struct Message {
  std::string target;
  std::string response;
  Value body;
};

struct Envelope {
  int version = 0;  // 0 for AMF0 clients; 3 is accepted when read
  std::vector<Header> headers;
  std::vector<Message> messages;
};

std::string encodeEnvelope(const Envelope& e);

// A message whose body is given as its AMF0 bytes (amf0::encode), for a
// writer that measures each body before it sends it: nothing is encoded twice.
struct EncodedMessage {
  std::string target;
  std::string response;
  std::string body;
};
// A version 0 envelope without headers holding these messages.
std::string encodeEnvelope(const std::vector<EncodedMessage>& messages);

struct DecodedEnvelope {
  std::optional<Envelope> envelope;
  std::string error;
};
// Reads a whole envelope; a length field of 0xFFFFFFFF ("unknown") is
// accepted, any other length must match the value it announces.
DecodedEnvelope decodeEnvelope(std::string_view bytes);

// A request with one message per call: targets and argument lists in order,
// response URIs "/1", "/2", ….
struct Call {
  std::string target;
  Array arguments;
};
Envelope requestEnvelope(const std::vector<Call>& calls);

// How a reply message answers the call whose response URI is `responseUri`.
enum class Outcome { Result, Status, Other };
Outcome outcomeOf(const Message& reply, std::string_view responseUri);

// A fault's description, read from the onStatus body (its "description",
// else its "faultString", else a generic text).
std::string faultDescription(const Value& status);

}  // namespace platform::remoting
