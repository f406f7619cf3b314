#pragma once
// AMF0, the binary value format of the remoting gateway, mapped onto Value:
// number, boolean, string and long string, null, undefined (absent), object
// and typed object (a record; the class name is dropped), ECMA array (a
// record keyed by the entry names), strict array (an array), date (its
// milliseconds as a number) and XML text (a string). References to earlier
// objects are followed. Anything else, the AMF3 switch marker included, is an
// error with a description: reading never trusts a length or a count, so a
// hostile or truncated buffer cannot crash it or make it allocate much.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace platform::amf0 {

enum Marker : std::uint8_t {
  kNumber = 0x00,
  kBoolean = 0x01,
  kString = 0x02,
  kObject = 0x03,
  kMovieClip = 0x04,
  kNull = 0x05,
  kUndefined = 0x06,
  kReference = 0x07,
  kEcmaArray = 0x08,
  kObjectEnd = 0x09,
  kStrictArray = 0x0A,
  kDate = 0x0B,
  kLongString = 0x0C,
  kUnsupported = 0x0D,
  kRecordSet = 0x0E,
  kXmlDocument = 0x0F,
  kTypedObject = 0x10,
  kAvmPlusSwitch = 0x11,
};

// Limits on what one buffer may make the reader build.
inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kMaxItems = 1'000'000;

// Appends the AMF0 form of values to a byte buffer.
class Writer {
 public:
  void value(const Value& v);
  void u8(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void u16(std::uint16_t n);
  void u32(std::uint32_t n);
  void f64(double d);
  // A short string without its marker (names, keys, URIs); longer text is cut
  // at 65535 bytes.
  void shortString(std::string_view s);
  // Bytes already in AMF0 form, as they are.
  void raw(std::string_view bytes) { out_.append(bytes); }
  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void string(std::string_view s);
  void record(const Record& r);
  void array(const Array& a);
  std::string out_;
};

// Reads AMF0 values from a buffer. After the first error every read fails and
// error() says what went wrong and where.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  std::optional<Value> value();
  std::optional<std::uint8_t> u8();
  std::optional<std::uint16_t> u16();
  std::optional<std::uint32_t> u32();
  std::optional<double> f64();
  std::optional<std::string> shortString();
  // Starts a new reference table (each header and message body has its own).
  void resetReferences() { references_.clear(); }

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return in_.size() - pos_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::optional<Value> valueAt(int depth);
  std::optional<Value> properties(int depth, std::size_t slot);
  std::optional<Value> strictArray(int depth);
  std::optional<Value> reference();
  std::optional<std::string> bytes(std::size_t n);
  std::size_t reserveSlot();
  bool countItems(std::size_t n);
  std::nullopt_t fail(std::string what);

  std::string_view in_;
  std::size_t pos_ = 0;
  std::size_t items_ = 0;
  std::string error_;
  std::vector<Value> references_;
};

// The AMF0 bytes of one value.
std::string encode(const Value& v);
// One value from the whole buffer; the error describes a malformed buffer
// (trailing bytes included).
struct Decoded {
  std::optional<Value> value;
  std::string error;
};
Decoded decode(std::string_view bytes);

}  // namespace platform::amf0
