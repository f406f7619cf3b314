#pragma once
// The dynamic value of the save store and of remote answers: absent, null,
// bool, number (NaN and infinities included), string, array, record.
// Arrays may hold absent entries; a record never holds an absent field (an
// absent field is simply a missing key). Records keep their keys in insertion
// order; a large record also keeps an index of its keys, so finding and
// setting a field costs the same at any size.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;
using Array = std::vector<Value>;
using Record = std::vector<std::pair<std::string, Value>>;

class Value {
 public:
  enum class Kind { Absent, Null, Bool, Number, String, Array, Record };

  Value() = default;  // absent
  static Value null();
  Value(bool b);              // NOLINT
  Value(double n);            // NOLINT
  Value(int n);               // NOLINT
  Value(std::string s);       // NOLINT
  Value(const char* s);       // NOLINT
  Value(Array a);             // NOLINT
  Value(Record r);            // NOLINT

  Kind kind() const;
  bool isAbsent() const { return kind() == Kind::Absent; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isRecord() const { return kind() == Kind::Record; }

  // Typed reads; a read of the wrong kind gives the fallback.
  bool asBool(bool fallback = false) const;
  double asNumber(double fallback = 0.0) const;
  const std::string& asString() const;  // empty string when not a string
  const Array& asArray() const;         // empty array when not an array
  const Record& asRecord() const;       // empty record when not a record
  // Copies are cheap and independent: containers are shared until one side
  // changes. Do not keep a reference below across a copy of this value: the
  // copy would see writes made through it.
  Array& mutableArray();                // turns this into an array when it is not one
  Record& mutableRecord();              // turns this into a record when it is not one

  // Record field by key; absent when missing or when this is not a record.
  const Value& operator[](std::string_view key) const;
  // Sets a record field (turning this into a record when needed); setting an
  // absent value removes the key.
  void set(std::string_view key, Value v);
  // Array entry by index; absent when out of range or not an array.
  const Value& at(std::size_t i) const;
  std::size_t size() const;  // entries of an array, fields of a record, else 0

  // Exact structural identity: NaN equals NaN, key order of records ignored,
  // 0 and -0 differ (they are written differently).
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct RecordData;  // the fields, and the key index of a large record
  using Storage = std::variant<std::monostate, std::nullptr_t, bool, double, std::string,
                               std::shared_ptr<Array>, std::shared_ptr<RecordData>>;
  Storage data_;
  void detach();  // copy-on-write for the shared containers
};

// Compact JSON text (no spaces), numbers at full round-trip precision, and two
// tags plain JSON lacks: {"$num":"NaN"} (also "Infinity", "-Infinity") and
// {"$undefined":true} for an absent array entry. encodeJson of an absent
// value gives {"$undefined":true}.
std::string encodeJson(const Value& v);
// Parses what encodeJson writes (and any plain JSON); nullopt on malformed
// text and on nesting deeper than 256 containers. A number literal beyond
// any double reads as the infinity of its sign, one below the smallest as 0.
std::optional<Value> decodeJson(std::string_view text);
// What can still be read of a text: the value when it parses, otherwise the
// part read before the damage, with the containers open there closed and a
// number that may have been cut short left out (absent when nothing was
// read, and for nesting too deep).
Value salvageJson(std::string_view text);

}  // namespace platform
