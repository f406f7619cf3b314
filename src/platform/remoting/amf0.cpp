/*
 * Converts values to AMF0 bytes and back, with a one-byte marker ahead of each value and
 * multi-byte numbers sent high byte first. Writing dispatches on the kind of the value and
 * recurses through records and arrays. Reading dispatches on the marker, and its reads all draw on
 * one bounds-checked byte fetch that moves the position forward. The first failure is remembered
 * in the reader and makes later reads fail, so callers need only pass an empty optional upwards.
 * Objects and arrays are also kept in a table, in the order they begin, so that later references
 * can name them by index.
 */
#include "platform/remoting/amf0.h"

#include <bit>
#include <cstring>
#include <limits>

namespace platform::amf0 {

namespace {

constexpr std::size_t kShortLimit = std::numeric_limits<std::uint16_t>::max();

// Two digits even for small values: 9 becomes "0x09".
std::string hex(std::uint8_t b) {
  static constexpr char digits[] = "0123456789abcdef";
  return {'0', 'x', digits[b >> 4], digits[b & 15]};
}

}  // namespace

// --- writing ---

void Writer::u16(std::uint16_t n) {
  u8(static_cast<std::uint8_t>(n >> 8));
  u8(static_cast<std::uint8_t>(n));
}

// Shifts of 24, 16, 8 and 0 put the high byte first whatever the machine's byte order: 300 is
// written as 00 00 01 2c.
void Writer::u32(std::uint32_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(n >> shift));
}

void Writer::f64(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  for (int shift = 56; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::shortString(std::string_view s) {
  if (s.size() > kShortLimit) s = s.substr(0, kShortLimit);
  u16(static_cast<std::uint16_t>(s.size()));
  out_.append(s);
}

// The marker tells the reader how wide the length is: two bytes up to 65535, four beyond that.
void Writer::string(std::string_view s) {
  if (s.size() <= kShortLimit) {
    u8(kString);
    shortString(s);
    return;
  }
  u8(kLongString);
  u32(static_cast<std::uint32_t>(s.size()));
  out_.append(s);
}

void Writer::record(const Record& r) {
  u8(kObject);
  for (const auto& [key, field] : r) {
    if (key.empty()) continue;  // an empty name would read as the end marker
    shortString(key);
    value(field);
  }
  // An empty key followed by the end marker closes the object; the reader looks for this same
  // pair.
  u16(0);
  u8(kObjectEnd);
}

void Writer::array(const Array& a) {
  u8(kStrictArray);
  u32(static_cast<std::uint32_t>(a.size()));
  for (const Value& entry : a) value(entry);
}

void Writer::value(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Absent: u8(kUndefined); break;
    case Value::Kind::Null: u8(kNull); break;
    case Value::Kind::Bool:
      u8(kBoolean);
      u8(v.asBool() ? 1 : 0);
      break;
    case Value::Kind::Number:
      u8(kNumber);
      f64(v.asNumber());
      break;
    case Value::Kind::String: string(v.asString()); break;
    case Value::Kind::Array: array(v.asArray()); break;
    case Value::Kind::Record: record(v.asRecord()); break;
  }
}

std::string encode(const Value& v) {
  Writer w;
  w.value(v);
  return w.take();
}

// --- reading ---

std::nullopt_t Reader::fail(std::string what) {
  // Only the first error is kept, with the position where it arose, so this must run before the
  // position moves to the end.
  if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  pos_ = in_.size();
  return std::nullopt;
}

// The one place where input is consumed. The length is compared with what is left before anything
// is copied, so a huge length costs no allocation.
std::optional<std::string> Reader::bytes(std::size_t n) {
  if (failed()) return std::nullopt;
  if (n > remaining()) return fail("truncated: " + std::to_string(n) + " bytes wanted, " +
                                   std::to_string(remaining()) + " left");
  std::string out(in_.substr(pos_, n));
  pos_ += n;
  return out;
}

std::optional<std::uint8_t> Reader::u8() {
  auto b = bytes(1);
  if (!b) return std::nullopt;
  return static_cast<std::uint8_t>((*b)[0]);
}

std::optional<std::uint16_t> Reader::u16() {
  auto b = bytes(2);
  if (!b) return std::nullopt;
  // The casts to unsigned keep bytes of 0x80 and above from being sign-extended into the high
  // bits.
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>((*b)[0]) << 8) | static_cast<std::uint8_t>((*b)[1]));
}

std::optional<std::uint32_t> Reader::u32() {
  auto b = bytes(4);
  if (!b) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : *b) n = (n << 8) | static_cast<std::uint8_t>(c);
  return n;
}

std::optional<double> Reader::f64() {
  auto b = bytes(8);
  if (!b) return std::nullopt;
  std::uint64_t bits = 0;
  for (char c : *b) bits = (bits << 8) | static_cast<std::uint8_t>(c);
  return std::bit_cast<double>(bits);
}

std::optional<std::string> Reader::shortString() {
  auto n = u16();
  if (!n) return std::nullopt;
  return bytes(*n);
}

// Must run before space is reserved for a count: with 10 bytes left, a count of 11 is refused. The
// total is never reset, so kMaxItems covers everything one reader reads, not each value
// separately.
bool Reader::countItems(std::size_t n) {
  // Every item takes at least one byte, so a count beyond the bytes left is a lie.
  if (n > remaining() || items_ + n > kMaxItems) {
    fail("count " + std::to_string(n) + " beyond what the buffer can hold");
    return false;
  }
  items_ += n;
  return true;
}

// Called before the contents are read, because indices follow the order in which objects begin: an
// outer object gets 0 and the first array inside it 1, although the array is finished first.
std::size_t Reader::reserveSlot() {
  references_.emplace_back();  // absent until the object is complete
  return references_.size() - 1;
}

std::optional<Value> Reader::value() { return valueAt(0); }

// Shared by plain objects, typed objects and ECMA arrays, which differ only in what precedes the
// first key. The caller reserves the slot, which is filled once the end marker has been read.
std::optional<Value> Reader::properties(int depth, std::size_t slot) {
  Value out = Record{};
  while (!failed()) {
    auto key = shortString();
    if (!key) break;
    if (key->empty()) {
      auto end = u8();
      if (!end) break;
      if (*end != kObjectEnd) return fail("object end marker missing (found " + hex(*end) + ")");
      references_[slot] = out;
      return out;
    }
    if (!countItems(1)) break;
    // Depth grows by one for each level, which is what bounds the recursion.
    auto field = valueAt(depth + 1);
    if (!field) break;
    out.set(*key, std::move(*field));
  }
  return std::nullopt;
}

std::optional<Value> Reader::strictArray(int depth) {
  auto count = u32();
  if (!count || !countItems(*count)) return std::nullopt;
  const std::size_t slot = reserveSlot();
  Array entries;
  entries.reserve(*count);
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto entry = valueAt(depth + 1);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  Value out(std::move(entries));
  references_[slot] = out;
  return out;
}

std::optional<Value> Reader::reference() {
  auto index = u16();
  if (!index) return std::nullopt;
  if (*index >= references_.size()) return fail("reference " + std::to_string(*index) + " to no object");
  // An absent slot belongs to an object still being read, so an object that refers to itself or to
  // an enclosing one ends here as an error.
  if (references_[*index].isAbsent()) return fail("reference " + std::to_string(*index) + " to an unfinished object");
  return references_[*index];
}

std::optional<Value> Reader::valueAt(int depth) {
  // The outermost value has depth 0, so 64 levels below it are accepted and the next is refused
  // before its marker is read.
  if (depth > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth));
  auto marker = u8();
  if (!marker) return std::nullopt;
  switch (*marker) {
    case kNumber: {
      auto d = f64();
      if (!d) return std::nullopt;
      return Value(*d);
    }
    case kBoolean: {
      auto b = u8();
      if (!b) return std::nullopt;
      return Value(*b != 0);
    }
    case kString: {
      auto s = shortString();
      if (!s) return std::nullopt;
      return Value(std::move(*s));
    }
    case kLongString:
    case kXmlDocument: {
      auto n = u32();
      if (!n) return std::nullopt;
      auto s = bytes(*n);
      if (!s) return std::nullopt;
      return Value(std::move(*s));
    }
    case kNull: return Value::null();
    case kUndefined: return Value();
    case kObject: return properties(depth, reserveSlot());
    case kTypedObject: {
      // Read to step past it; the properties that follow are laid out as in a plain object.
      if (!shortString()) return std::nullopt;  // the class name
      return properties(depth, reserveSlot());
    }
    case kEcmaArray: {
      if (!u32()) return std::nullopt;  // a hint only: the end marker ends it
      return properties(depth, reserveSlot());
    }
    case kStrictArray: return strictArray(depth);
    case kReference: return reference();
    case kDate: {
      auto ms = f64();
      if (!ms || !u16()) return std::nullopt;  // the time zone is unused
      return Value(*ms);
    }
    case kAvmPlusSwitch: return fail("AMF3 value (switch marker 0x11) is not supported");
    default: return fail("unsupported AMF0 marker " + hex(*marker));
  }
}

Decoded decode(std::string_view bytes) {
  Reader r(bytes);
  Decoded out;
  out.value = r.value();
  // A value followed by further bytes is dropped, so a result holds either a value or an error.
  if (out.value && r.remaining() > 0) {
    out.value.reset();
    out.error = std::to_string(r.remaining()) + " bytes after the value";
  } else if (!out.value) {
    out.error = r.error();
  }
  return out;
}

}  // namespace platform::amf0
