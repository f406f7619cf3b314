/*
 * Packs remoting messages into one binary envelope and unpacks replies, relying on the AMF0 reader
 * and writer for the values inside. An envelope is a version, a counted list of headers and a
 * counted list of messages, where each value is preceded by its length in bytes. Decoding has two
 * sources of errors: the reader's own, for bytes that cannot be read, and a separate string for
 * rules checked here. The remaining functions number outgoing calls, match a reply to its call and
 * find words for a fault.
 */
#include "platform/remoting/envelope.h"

#include <limits>

#include "platform/remoting/amf0.h"

namespace platform::remoting {

namespace {

// A length with all bits set means the sender did not state one, so it is not compared with the
// bytes read.
constexpr std::uint32_t kUnknownLength = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxEntries = 4096;

// The body has to be encoded beforehand, since its length goes out first.
void writeBytesWithLength(amf0::Writer& w, std::string_view body) {
  w.u32(static_cast<std::uint32_t>(body.size()));
  w.raw(body);
}

void writeMessage(amf0::Writer& w, const std::string& target, const std::string& response, std::string_view body) {
  w.shortString(target);
  w.shortString(response);
  writeBytesWithLength(w, body);
}

// Reads a length-prefixed value; the reference table starts afresh for it.
std::optional<Value> readValueWithLength(amf0::Reader& r, std::string& error) {
  auto length = r.u32();
  if (!length) return std::nullopt;
  const std::size_t start = r.position();
  r.resetReferences();
  auto v = r.value();
  if (!v) return std::nullopt;
  // The length is checked after reading, not used to skip: a number takes a marker and 8 bytes, so
  // its stated length must be 9.
  if (*length != kUnknownLength && r.position() - start != *length) {
    error = "value length " + std::to_string(*length) + " does not match its " +
            std::to_string(r.position() - start) + " bytes";
    return std::nullopt;
  }
  return v;
}

// An empty result with error still blank means the read itself failed and the reader holds the
// reason.
std::optional<std::uint16_t> readCount(amf0::Reader& r, const char* what, std::string& error) {
  auto n = r.u16();
  if (n && *n > kMaxEntries) {
    error = std::string("too many ") + what + ": " + std::to_string(*n);
    return std::nullopt;
  }
  return n;
}

bool readHeaders(amf0::Reader& r, Envelope& e, std::string& error) {
  auto count = readCount(r, "headers", error);
  if (!count) return false;
  for (int i = 0; i < *count; ++i) {
    Header h;
    auto name = r.shortString();
    auto must = r.u8();
    // Both fields can be read before either is checked, because a failed reader keeps failing.
    if (!name || !must) return false;
    auto content = readValueWithLength(r, error);
    if (!content) return false;
    e.headers.push_back({std::move(*name), *must != 0, std::move(*content)});
  }
  return true;
}

bool readMessages(amf0::Reader& r, Envelope& e, std::string& error) {
  auto count = readCount(r, "messages", error);
  if (!count) return false;
  for (int i = 0; i < *count; ++i) {
    auto target = r.shortString();
    auto response = r.shortString();
    if (!target || !response) return false;
    auto body = readValueWithLength(r, error);
    if (!body) return false;
    e.messages.push_back({std::move(*target), std::move(*response), std::move(*body)});
  }
  return true;
}

}  // namespace

std::string encodeEnvelope(const Envelope& e) {
  amf0::Writer w;
  w.u16(static_cast<std::uint16_t>(e.version));
  w.u16(static_cast<std::uint16_t>(e.headers.size()));
  for (const Header& h : e.headers) {
    w.shortString(h.name);
    w.u8(h.mustUnderstand ? 1 : 0);
    writeBytesWithLength(w, amf0::encode(h.content));
  }
  w.u16(static_cast<std::uint16_t>(e.messages.size()));
  for (const Message& m : e.messages) writeMessage(w, m.target, m.response, amf0::encode(m.body));
  return w.take();
}

// Takes bodies that are already AMF0 bytes and copies them in unchanged.
std::string encodeEnvelope(const std::vector<EncodedMessage>& messages) {
  amf0::Writer w;
  w.u16(0);  // version
  w.u16(0);  // headers
  w.u16(static_cast<std::uint16_t>(messages.size()));
  for (const EncodedMessage& m : messages) writeMessage(w, m.target, m.response, m.body);
  return w.take();
}

DecodedEnvelope decodeEnvelope(std::string_view bytes) {
  amf0::Reader r(bytes);
  DecodedEnvelope out;
  Envelope e;
  std::string error;
  auto version = r.u16();
  // The order is that of the bytes, and each step runs only if the one before succeeded.
  bool ok = version && readHeaders(r, e, error) && readMessages(r, e, error);
  if (ok && r.remaining() > 0) {
    ok = false;
    error = std::to_string(r.remaining()) + " bytes after the last message";
  }
  if (!ok) {
    // A rule broken here leaves the reader without an error, so the local text is tried first.
    out.error = !error.empty() ? error : r.error();
    if (out.error.empty()) out.error = "malformed envelope";
    return out;
  }
  // Checked last, so a damaged envelope reports its damage rather than its version.
  if (*version != 0 && *version != 3) {
    out.error = "unknown envelope version " + std::to_string(*version);
    return out;
  }
  e.version = *version;
  out.envelope = std::move(e);
  return out;
}

Envelope requestEnvelope(const std::vector<Call>& calls) {
  Envelope e;
  int n = 0;
  // Response URIs count from 1 in call order: the first call gets "/1", the second "/2". The
  // server's answer repeats the URI in its target.
  for (const Call& c : calls) e.messages.push_back({c.target, "/" + std::to_string(++n), Value(c.arguments)});
  return e;
}

// For "/1", the target "/1/onResult" is a result and "/1/onStatus" a fault; the whole target must
// match, so "/10/onResult" is neither.
Outcome outcomeOf(const Message& reply, std::string_view responseUri) {
  const std::string uri(responseUri);
  if (reply.target == uri + "/onResult") return Outcome::Result;
  if (reply.target == uri + "/onStatus") return Outcome::Status;
  return Outcome::Other;
}

// The first non-empty string among the keys wins, then the status itself if it is text, so the
// description is never empty.
std::string faultDescription(const Value& status) {
  for (const char* key : {"description", "faultString", "faultstring"}) {
    if (const Value& text = status[key]; text.isString() && !text.asString().empty()) return text.asString();
  }
  if (status.isString() && !status.asString().empty()) return status.asString();
  return "the service reported a fault";
}

}  // namespace platform::remoting
