// The JSON text form of Value: what the save store writes and the deep copy
// goes through. Written compact and read back exactly, including NaN, the
// infinities, the sign of zero and absent array entries.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/value/value.h"

namespace platform {

namespace {

constexpr const char* kUndefinedTag = "$undefined";
constexpr const char* kNumberTag = "$num";

// ---------------------------------------------------------------- writing

class JsonWriter {
 public:
  std::string take() { return std::move(out_); }

  void write(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Absent: out_ += R"({"$undefined":true})"; break;
      case Value::Kind::Null: out_ += "null"; break;
      case Value::Kind::Bool: out_ += v.asBool() ? "true" : "false"; break;
      case Value::Kind::Number: writeNumber(v.asNumber()); break;
      case Value::Kind::String: writeString(v.asString()); break;
      case Value::Kind::Array: writeArray(v.asArray()); break;
      case Value::Kind::Record: writeRecord(v.asRecord()); break;
    }
  }

 private:
  std::string out_;

  void writeNumber(double n) {
    if (std::isnan(n)) {
      out_ += R"({"$num":"NaN"})";
    } else if (std::isinf(n)) {
      out_ += n > 0 ? R"({"$num":"Infinity"})" : R"({"$num":"-Infinity"})";
    } else {
      char buffer[64];
      // Whole numbers below 1e21 are written digit by digit, as a script
      // runtime shows them; the rest take the shortest form that reads back.
      const bool whole = std::trunc(n) == n && std::fabs(n) < 1e21;
      auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed)
                          : std::to_chars(buffer, buffer + sizeof buffer, n);
      out_.append(buffer, result.ptr);
    }
  }

  void writeString(const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            out_ += "\\u00";
            out_ += kHex[(c >> 4) & 0xf];
            out_ += kHex[c & 0xf];
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  void writeArray(const Array& entries) {
    out_ += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) out_ += ',';
      write(entries[i]);
    }
    out_ += ']';
  }

  void writeRecord(const Record& fields) {
    out_ += '{';
    bool first = true;
    for (const auto& [key, value] : fields) {
      if (value.isAbsent()) continue;  // an absent field is a missing key
      if (!first) out_ += ',';
      first = false;
      writeString(key);
      out_ += ':';
      write(value);
    }
    out_ += '}';
  }
};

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
  if (i < number.size()) {
    const char* digits = number.data() + i + 1 + (number[i + 1] == '+');
    long written = 0;
    if (std::from_chars(digits, number.data() + number.size(), written).ec != std::errc()) {
      written = *digits == '-' ? -kHugeExponent : kHugeExponent;  // beyond any double either way
    }
    exponent += written;
  }
  return exponent;
}

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  std::optional<Value> readDocument() {
    Value v;
    skipSpace();
    if (!readValue(v, 0)) return std::nullopt;
    skipSpace();
    if (pos_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  static constexpr int kMaxDepth = 256;
  std::string_view text_;
  std::size_t pos_ = 0;

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  void skipSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }

  bool consume(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  bool consumeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool readValue(Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    switch (peek()) {
      case '{': return readObject(out, depth);
      case '[': return readArray(out, depth);
      case '"': {
        std::string s;
        if (!readString(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case 't': out = Value(true); return consumeWord("true");
      case 'f': out = Value(false); return consumeWord("false");
      case 'n': out = Value::null(); return consumeWord("null");
      default: return readNumber(out);
    }
  }

  bool readArray(Value& out, int depth) {
    ++pos_;  // '['
    Array entries;
    skipSpace();
    if (!consume(']')) {
      do {
        skipSpace();
        entries.emplace_back();
        if (!readValue(entries.back(), depth + 1)) return false;
        skipSpace();
      } while (consume(','));
      if (!consume(']')) return false;
    }
    out = Value(std::move(entries));
    return true;
  }

  bool readObject(Value& out, int depth) {
    ++pos_;  // '{'
    Value record = Value(Record{});
    skipSpace();
    if (!consume('}')) {
      do {
        skipSpace();
        std::string key;
        if (!readString(key)) return false;
        skipSpace();
        if (!consume(':')) return false;
        skipSpace();
        Value field;
        if (!readValue(field, depth + 1)) return false;
        record.set(key, std::move(field));
        skipSpace();
      } while (consume(','));
      if (!consume('}')) return false;
    }
    out = untag(std::move(record));
    return true;
  }

  // The two tags plain JSON lacks; any other object is a record.
  static Value untag(Value record) {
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

  bool readNumber(Value& out) {
    const std::size_t start = pos_;
    consume('-');
    if (!consume('0')) {
      if (!readDigits()) return false;
    }
    if (consume('.') && !readDigits()) return false;
    if (consume('e') || consume('E')) {
      if (!consume('+')) consume('-');
      if (!readDigits()) return false;
    }
    std::string_view number = text_.substr(start, pos_ - start);
    double n = 0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), n);
    if (result.ec == std::errc::result_out_of_range) {
      const double magnitude = leadingDecimalExponent(number) > 0 ? HUGE_VAL : 0.0;
      n = number.front() == '-' ? -magnitude : magnitude;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
      return false;
    }
    out = Value(n);
    return true;
  }

  bool readDigits() {
    const std::size_t start = pos_;
    while (peek() >= '0' && peek() <= '9') ++pos_;
    return pos_ > start;
  }

  bool readString(std::string& out) {
    if (!consume('"')) return false;
    while (!atEnd()) {
      char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
      } else if (!readEscape(out)) {
        return false;
      }
    }
    return false;
  }

  bool readEscape(std::string& out) {
    switch (atEnd() ? '\0' : text_[pos_++]) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return readUnicodeEscape(out);
      default: return false;
    }
  }

  bool readHex4(std::uint32_t& unit) {
    if (pos_ + 4 > text_.size()) return false;
    auto result = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, unit, 16);
    if (result.ptr != text_.data() + pos_ + 4) return false;
    pos_ += 4;
    return true;
  }

  // \uXXXX, with a surrogate pair for characters beyond the basic plane;
  // a lone surrogate is malformed.
  bool readUnicodeEscape(std::string& out) {
    std::uint32_t unit = 0;
    if (!readHex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      std::uint32_t low = 0;
      if (!consumeWord("\\u") || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, unit);
    return true;
  }

  static void appendUtf8(std::string& out, std::uint32_t cp) {
    auto byte = [&out](std::uint32_t b) { out += static_cast<char>(b); };
    if (cp < 0x80) {
      byte(cp);
    } else if (cp < 0x800) {
      byte(0xC0 | (cp >> 6));
      byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      byte(0xE0 | (cp >> 12));
      byte(0x80 | ((cp >> 6) & 0x3F));
      byte(0x80 | (cp & 0x3F));
    } else {
      byte(0xF0 | (cp >> 18));
      byte(0x80 | ((cp >> 12) & 0x3F));
      byte(0x80 | ((cp >> 6) & 0x3F));
      byte(0x80 | (cp & 0x3F));
    }
  }
};

}  // namespace

std::string encodeJson(const Value& v) {
  JsonWriter writer;
  writer.write(v);
  return writer.take();
}

std::optional<Value> decodeJson(std::string_view text) {
  return JsonReader(text).readDocument();
}

}  // namespace platform
