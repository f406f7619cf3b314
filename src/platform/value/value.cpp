#include "platform/value/value.h"

#include <cmath>
#include <functional>
#include <optional>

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

// Positions of a record's fields by key: open addressing over a power-of-two
// table that holds each key's hash beside its position, so a lookup touches
// the fields only for a key whose hash matches, and growing never reads them.
class KeyIndex {
 public:
  static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

  template <class IsKeyAt>
  std::optional<std::size_t> find(std::size_t hash, IsKeyAt isKeyAt) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.positionPlusOne == 0) return std::nullopt;
      if (slot.hash == hash && isKeyAt(slot.positionPlusOne - 1)) return slot.positionPlusOne - 1;
    }
  }

  void insert(std::size_t hash, std::size_t position) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    place(hash, position);
  }

  void clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t positionPlusOne = 0;  // 0: empty
  };
  std::vector<Slot> slots_;
  std::size_t used_ = 0;

  std::size_t mask() const { return slots_.size() - 1; }

  void place(std::size_t hash, std::size_t position) {
    std::size_t i = hash & mask();
    while (slots_[i].positionPlusOne != 0) i = (i + 1) & mask();
    slots_[i] = Slot{hash, position + 1};
    ++used_;
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.positionPlusOne != 0) place(slot.hash, slot.positionPlusOne - 1);
  }
};

}  // namespace

// A record's fields in insertion order. Up to kScanLimit fields a lookup
// scans them; a larger record builds an index of its keys on the first
// lookup and keeps it up to date as fields are added, so decoding or filling
// a record of n keys takes time in proportion to n.
struct Value::RecordData {
  static constexpr std::size_t kScanLimit = 16;

  Record fields;
  mutable KeyIndex index;
  mutable bool indexed = false;

  // Position of the first field named key, or fields.size().
  std::size_t find(std::string_view key) const {
    if (!indexed && fields.size() > kScanLimit) buildIndex();
    if (indexed) {
      auto at = index.find(KeyIndex::hashOf(key), [&](std::size_t i) { return fields[i].first == key; });
      return at ? *at : fields.size();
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
      if (indexed) index.insert(KeyIndex::hashOf(key), at);
    }
  }

  void dropIndex() {
    index.clear();
    indexed = false;
  }

 private:
  // A key repeated through mutableRecord() is found at its first place, as
  // the scan finds it: later repeats are left out of the index.
  void buildIndex() const {
    index.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string& key = fields[i].first;
      const std::size_t hash = KeyIndex::hashOf(key);
      if (!index.find(hash, [&](std::size_t j) { return fields[j].first == key; })) index.insert(hash, i);
    }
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
