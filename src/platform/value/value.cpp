#include "platform/value/value.h"

#include <cmath>
#include <functional>
#include <unordered_map>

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

bool sameRecord(const Value& a, const Value& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a.asRecord()) {
    if (!value.isAbsent() && !(b[key] == value)) return false;
  }
  return true;
}

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

}  // namespace

// A record's fields in insertion order. Up to kScanLimit fields a lookup
// scans them; a larger record builds an index of its keys on the first
// lookup and keeps it up to date as fields are added, so decoding or filling
// a record of n keys takes time in proportion to n.
struct Value::RecordData {
  static constexpr std::size_t kScanLimit = 16;

  Record fields;
  mutable std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
  mutable bool indexed = false;

  // Position of the first field named key, or fields.size().
  std::size_t find(std::string_view key) const {
    if (!indexed && fields.size() > kScanLimit) buildIndex();
    if (indexed) {
      auto it = index.find(key);
      return it == index.end() ? fields.size() : it->second;
    }
    std::size_t i = 0;
    while (i < fields.size() && fields[i].first != key) ++i;
    return i;
  }

  void set(std::string_view key, Value v) {
    const std::size_t at = find(key);
    if (v.isAbsent()) {
      if (at == fields.size()) return;
      fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at));
      dropIndex();
    } else if (at != fields.size()) {
      fields[at].second = std::move(v);
    } else {
      fields.emplace_back(std::string(key), std::move(v));
      if (indexed) index.emplace(fields.back().first, at);
    }
  }

  void dropIndex() {
    index.clear();
    indexed = false;
  }

 private:
  void buildIndex() const {
    index.clear();
    index.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) index.emplace(fields[i].first, i);  // the first of a repeated key wins
    indexed = true;
  }
};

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

Value::Value(Record r) : data_(std::make_shared<RecordData>()) {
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
  const auto* r = std::get_if<std::shared_ptr<RecordData>>(&data_);
  return r ? (*r)->fields : emptyRecord();
}

Array& Value::mutableArray() {
  if (!isArray()) data_ = std::make_shared<Array>();
  detach();
  return *std::get<std::shared_ptr<Array>>(data_);
}

Record& Value::mutableRecord() {
  if (!isRecord()) data_ = std::make_shared<RecordData>();
  detach();
  RecordData& data = *std::get<std::shared_ptr<RecordData>>(data_);
  data.dropIndex();  // the caller may change any key
  return data.fields;
}

const Value& Value::operator[](std::string_view key) const {
  const auto* r = std::get_if<std::shared_ptr<RecordData>>(&data_);
  if (!r) return absentValue();
  const std::size_t at = (*r)->find(key);
  return at == (*r)->fields.size() ? absentValue() : (*r)->fields[at].second;
}

void Value::set(std::string_view key, Value v) {
  if (!isRecord()) data_ = std::make_shared<RecordData>();
  detach();
  std::get<std::shared_ptr<RecordData>>(data_)->set(key, std::move(v));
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
      return sameRecord(a, b);
  }
  return false;
}

void Value::detach() {
  if (auto* a = std::get_if<std::shared_ptr<Array>>(&data_)) {
    if (a->use_count() > 1) *a = std::make_shared<Array>(**a);
  } else if (auto* r = std::get_if<std::shared_ptr<RecordData>>(&data_)) {
    if (r->use_count() > 1) *r = std::make_shared<RecordData>(**r);
  }
}

}  // namespace platform
