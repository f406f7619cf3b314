#include "platform/value/value.h"

#include <cmath>

namespace platform {

namespace {

const Value& absentValue() {
  static const Value absent;
  return absent;
}

const std::string& emptyString() {
  static const std::string empty;
  return empty;
}

const Array& emptyArray() {
  static const Array empty;
  return empty;
}

const Record& emptyRecord() {
  static const Record empty;
  return empty;
}

// Position of the first field named key, or end().
template <class Fields>
auto findField(Fields& fields, std::string_view key) {
  auto it = fields.begin();
  while (it != fields.end() && it->first != key) ++it;
  return it;
}

// Numbers are the same when they read back the same: NaN equals NaN, and
// the sign of zero counts.
bool sameNumber(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

std::size_t presentFieldCount(const Record& r) {
  std::size_t n = 0;
  for (const auto& field : r) n += field.second.isAbsent() ? 0 : 1;
  return n;
}

bool sameRecord(const Record& a, const Record& b) {
  if (presentFieldCount(a) != presentFieldCount(b)) return false;
  for (const auto& [key, value] : a) {
    if (value.isAbsent()) continue;
    auto other = findField(b, key);
    if (other == b.end() || !(other->second == value)) return false;
  }
  return true;
}

}  // namespace

Value Value::null() {
  Value v;
  v.data_ = nullptr;
  return v;
}

Value::Value(bool b) : data_(b) {}
Value::Value(double n) : data_(n) {}
Value::Value(int n) : data_(static_cast<double>(n)) {}
Value::Value(std::string s) : data_(std::move(s)) {}
Value::Value(const char* s) : data_(std::string(s)) {}
Value::Value(Array a) : data_(std::make_shared<Array>(std::move(a))) {}

Value::Value(Record r) : data_(std::make_shared<Record>()) {
  // Through set(), so absent fields vanish and a repeated key keeps its
  // first place with the last value.
  for (auto& [key, value] : r) set(key, std::move(value));
}

Value::Kind Value::kind() const { return static_cast<Kind>(data_.index()); }

bool Value::asBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&data_);
  return b ? *b : fallback;
}

double Value::asNumber(double fallback) const {
  const double* n = std::get_if<double>(&data_);
  return n ? *n : fallback;
}

const std::string& Value::asString() const {
  const std::string* s = std::get_if<std::string>(&data_);
  return s ? *s : emptyString();
}

const Array& Value::asArray() const {
  const auto* a = std::get_if<std::shared_ptr<Array>>(&data_);
  return a ? **a : emptyArray();
}

const Record& Value::asRecord() const {
  const auto* r = std::get_if<std::shared_ptr<Record>>(&data_);
  return r ? **r : emptyRecord();
}

Array& Value::mutableArray() {
  if (!isArray()) data_ = std::make_shared<Array>();
  detach();
  return *std::get<std::shared_ptr<Array>>(data_);
}

Record& Value::mutableRecord() {
  if (!isRecord()) data_ = std::make_shared<Record>();
  detach();
  return *std::get<std::shared_ptr<Record>>(data_);
}

const Value& Value::operator[](std::string_view key) const {
  const Record& fields = asRecord();
  auto it = findField(fields, key);
  return it == fields.end() ? absentValue() : it->second;
}

void Value::set(std::string_view key, Value v) {
  Record& fields = mutableRecord();
  auto it = findField(fields, key);
  if (v.isAbsent()) {
    if (it != fields.end()) fields.erase(it);
  } else if (it != fields.end()) {
    it->second = std::move(v);
  } else {
    fields.emplace_back(std::string(key), std::move(v));
  }
}

const Value& Value::at(std::size_t i) const {
  const Array& entries = asArray();
  return i < entries.size() ? entries[i] : absentValue();
}

std::size_t Value::size() const {
  if (isArray()) return asArray().size();
  if (isRecord()) return presentFieldCount(asRecord());
  return 0;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null:
      return true;
    case Value::Kind::Bool:
      return a.asBool() == b.asBool();
    case Value::Kind::Number:
      return sameNumber(a.asNumber(), b.asNumber());
    case Value::Kind::String:
      return a.asString() == b.asString();
    case Value::Kind::Array:
      return a.asArray() == b.asArray();
    case Value::Kind::Record:
      return sameRecord(a.asRecord(), b.asRecord());
  }
  return false;
}

void Value::detach() {
  if (auto* a = std::get_if<std::shared_ptr<Array>>(&data_)) {
    if (a->use_count() > 1) *a = std::make_shared<Array>(**a);
  } else if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
    if (r->use_count() > 1) *r = std::make_shared<Record>(**r);
  }
}

}  // namespace platform
