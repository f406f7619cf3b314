// The JSON text form of Value: what the save store writes and the deep copy
// goes through. Written compact and read back exactly, including NaN, the
// infinities, the sign of zero and absent array entries. The text is parsed
// and written by nlohmann-json: its SAX parser feeds a builder of Values, and
// its serializer writes a tree made from the Value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/value/value.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUndefinedTag = "$undefined";
constexpr const char* kNumberTag = "$num";

// ---------------------------------------------------------------- writing

Json numberTag(const char* name) {
  Json tag = Json::object();
  tag[kNumberTag] = name;
  return tag;
}

Json undefinedTag() {
  Json tag = Json::object();
  tag[kUndefinedTag] = true;
  return tag;
}

// Whole numbers go out as integers ("3", not "3.0"); the rest as the
// shortest text that reads back to the same double.
Json numberJson(double n) {
  constexpr double kTwo63 = 9223372036854775808.0;
  constexpr double kTwo64 = 18446744073709551616.0;
  if (std::isnan(n)) return numberTag("NaN");
  if (std::isinf(n)) return numberTag(n > 0 ? "Infinity" : "-Infinity");
  const bool whole = std::trunc(n) == n && !(n == 0 && std::signbit(n));
  if (whole && n >= -kTwo63 && n < kTwo63) return static_cast<std::int64_t>(n);
  if (whole && n >= 0 && n < kTwo64) return static_cast<std::uint64_t>(n);
  return n;
}

Json toJson(const Value& v);

Json arrayJson(const Array& entries) {
  Json out = Json::array();
  auto& items = out.get_ref<Json::array_t&>();
  items.reserve(entries.size());
  for (const Value& entry : entries) items.push_back(toJson(entry));
  return out;
}

// Keys are unique in a Record, so fields go straight to the end of the
// ordered object (its own insert would search every earlier key).
Json recordJson(const Record& fields) {
  Json out = Json::object();
  auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(out.get_ref<Json::object_t&>());
  members.reserve(fields.size());
  for (const auto& [key, value] : fields) {
    if (!value.isAbsent()) members.emplace_back(key, toJson(value));  // an absent field is a missing key
  }
  return out;
}

Json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Absent: return undefinedTag();
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.asBool();
    case Value::Kind::Number: return numberJson(v.asNumber());
    case Value::Kind::String: return v.asString();
    case Value::Kind::Array: return arrayJson(v.asArray());
    case Value::Kind::Record: return recordJson(v.asRecord());
  }
  return nullptr;
}

// ---------------------------------------------------------------- reading

// Decimal exponent of the leading significant digit of a JSON number, for
// telling an overflow from an underflow when the value does not fit a double.
long leadingDecimalExponent(std::string_view number) {
  constexpr long kHugeExponent = 1L << 40;
  std::size_t i = number.front() == '-' ? 1 : 0;
  long exponent = 0;
  bool seenDigit = false, afterPoint = false;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    char c = number[i];
    if (c == '.') {
      afterPoint = true;
    } else if (!seenDigit && c == '0') {
      if (afterPoint) --exponent;
    } else if (!seenDigit) {
      seenDigit = true;
      if (afterPoint) --exponent;
    } else if (!afterPoint) {
      ++exponent;
    }
  }
  if (i + 1 < number.size()) {
    const char* digits = number.data() + i + 1 + (number[i + 1] == '+');
    long written = 0;
    if (std::from_chars(digits, number.data() + number.size(), written).ec != std::errc()) {
      written = *digits == '-' ? -kHugeExponent : kHugeExponent;  // beyond any double either way
    }
    exponent += written;
  }
  return exponent;
}

// A JSON number's text as a double: correctly rounded, an overflow gives an
// infinity and an underflow a zero, both with the number's sign.
double numberFromText(std::string_view number, double parsed) {
  double n = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), n);
  if (result.ec == std::errc::result_out_of_range) {
    const double magnitude = leadingDecimalExponent(number) > 0 ? HUGE_VAL : 0.0;
    return number.front() == '-' ? -magnitude : magnitude;
  }
  return result.ec == std::errc() ? n : parsed;
}

// The two tags plain JSON lacks; any other object is a record.
Value untag(Value record) {
  if (record.size() != 1) return record;
  const auto& [key, field] = record.asRecord().front();
  if (key == kUndefinedTag && field == Value(true)) return Value();
  if (key == kNumberTag && field.isString()) {
    const std::string& name = field.asString();
    if (name == "NaN") return Value(std::nan(""));
    if (name == "Infinity") return Value(HUGE_VAL);
    if (name == "-Infinity") return Value(-HUGE_VAL);
  }
  return record;
}

// Builds a Value from the parser's events. The containers being read are
// kept on a stack of their own, so nesting costs no native stack.
class ValueBuilder : public nlohmann::json_sax<Json> {
 public:
  struct Failure {
    bool tooDeep = false;
    bool numberOverflow = false;  // a number literal beyond any double
    std::size_t position = 0;
    std::string token;
  };

  explicit ValueBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return put(Value::null()); }
  bool boolean(bool b) override { return put(Value(b)); }
  // The parser hands a non-negative whole number to number_unsigned, so a
  // signed zero here was written "-0".
  bool number_integer(number_integer_t n) override { return putNumber(n == 0 ? -0.0 : static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) override { return putNumber(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t& text) override { return putNumber(numberFromText(text, n)); }
  bool string(string_t& s) override { return put(Value(std::move(s))); }
  bool binary(binary_t&) override { return false; }  // JSON text has none

  bool start_object(std::size_t) override { return open(Value(Record{}), true); }
  bool key(string_t& k) override {
    stack_.back().key = std::move(k);
    lastWasNumber_ = false;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value(Array{}), false); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
    failure_.position = position;
    failure_.token = token;
    failure_.numberOverflow = ex.id == 406;
    return false;
  }

  const Failure& failure() const { return failure_; }
  Value take() { return std::move(root_); }

  // What was read before the parse stopped: the open containers closed where
  // they stand, without a number that may have been cut short.
  Value salvage() {
    if (lastWasNumber_) dropLastEntry();
    while (!stack_.empty()) close();
    return take();
  }

 private:
  struct Frame {
    Value container;
    bool isRecord;
    std::string key;
  };
  std::vector<Frame> stack_;
  Value root_;
  int maxDepth_;
  bool lastWasNumber_ = false;
  Failure failure_;

  bool put(Value v) {
    lastWasNumber_ = false;
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (Frame& top = stack_.back(); top.isRecord) {
      top.container.set(top.key, std::move(v));
    } else {
      top.container.mutableArray().push_back(std::move(v));
    }
    return true;
  }

  bool putNumber(double n) {
    put(Value(n));
    lastWasNumber_ = true;
    return true;
  }

  void dropLastEntry() {
    if (stack_.empty()) {
      root_ = Value();
    } else if (Frame& top = stack_.back(); top.isRecord) {
      top.container.set(top.key, Value());
    } else if (!top.container.asArray().empty()) {
      top.container.mutableArray().pop_back();
    }
    lastWasNumber_ = false;
  }

  bool open(Value container, bool isRecord) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      failure_.tooDeep = true;
      return false;
    }
    stack_.push_back(Frame{std::move(container), isRecord, {}});
    lastWasNumber_ = false;
    return true;
  }

  bool close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    return put(frame.isRecord ? untag(std::move(frame.container)) : std::move(frame.container));
  }
};

constexpr int kMaxDepth = 256;
// A text may name numbers beyond any double; each is read as the infinity of
// its sign by parsing again with the literal replaced by its tag. More than
// this many such literals make the text malformed.
constexpr int kMaxOverflowLiterals = 32;

// Where the overflowing literal of a failure lies in the text, if the parser's
// report can be matched to it.
std::optional<std::size_t> overflowLiteralAt(std::string_view text, const ValueBuilder::Failure& failure) {
  if (!failure.numberOverflow || failure.token.empty() || failure.position < failure.token.size()) return std::nullopt;
  const std::size_t start = failure.position - failure.token.size();
  if (text.substr(start, failure.token.size()) != failure.token) return std::nullopt;
  return start;
}

struct Parse {
  std::optional<Value> value;  // set when the whole text was read
  Value readable;              // what was read before the damage
};

Parse parse(std::string_view text, int maxDepth) {
  std::string patched;
  for (int attempt = 0;; ++attempt) {
    ValueBuilder builder(maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return {builder.take(), {}};
    if (builder.failure().tooDeep) return {std::nullopt, Value()};  // nothing of it is worth keeping
    const auto literal = overflowLiteralAt(text, builder.failure());
    if (!literal || attempt == kMaxOverflowLiterals) return {std::nullopt, builder.salvage()};
    const std::string& token = builder.failure().token;
    std::string next(text.substr(0, *literal));
    next += token.front() == '-' ? R"({"$num":"-Infinity"})" : R"({"$num":"Infinity"})";
    next += text.substr(*literal + token.size());
    patched = std::move(next);
    text = patched;
  }
}

}  // namespace

std::string encodeJson(const Value& v) { return toJson(v).dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Value> decodeJson(std::string_view text) { return parse(text, kMaxDepth).value; }

Value salvageJson(std::string_view text) {
  Parse result = parse(text, kMaxDepth);
  return result.value ? std::move(*result.value) : std::move(result.readable);
}

}  // namespace platform
