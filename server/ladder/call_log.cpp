#include "call_log.h"

#include <unordered_map>

namespace ladder {

using platform::Array;
using platform::Record;
using platform::Value;

namespace {

constexpr std::string_view kCutInList = R"("…")";
constexpr std::string_view kCutInRecord = R"("…":"…")";

// Writes a value as compact JSON (the text encodeJson gives) within a byte
// budget. Once something does not fit, nothing more is visited: the cost is
// bounded by the budget, not by the size of the value.
class BoundedJson {
 public:
  explicit BoundedJson(std::size_t maxBytes) : max_(maxBytes) {}

  void value(const Value& v) {
    if (cut_) return;
    if (v.isArray()) return container(&v.asArray(), '[', ']', [&] { entries(v.asArray()); });
    if (v.isRecord()) return container(&v.asRecord(), '{', '}', [&] { fields(v.asRecord()); });
    // A leaf longer than the whole budget cannot fit; it is not even encoded.
    if (v.isString() && v.asString().size() > max_) return cut(false);
    put(platform::encodeJson(v), false);
  }

  std::string take() { return std::move(out_); }

 private:
  template <class Body>
  void container(const void* identity, char open, char close, Body body) {
    auto [seen, first] = written_.try_emplace(identity, written_.size());
    if (!first) {
      put(R"({"$ref":)" + std::to_string(seen->second) + "}", false);
      return;
    }
    if (!put(std::string(1, open), false)) return;
    ++depth_;
    body();
    --depth_;
    out_ += close;  // its room was kept when it opened
  }

  void entries(const Array& a) {
    for (std::size_t i = 0; i < a.size() && !cut_; ++i) {
      if (i > 0 && !put(",", false)) return;
      value(a[i]);
    }
  }

  void fields(const Record& r) {
    bool firstField = true;
    for (const auto& [key, field] : r) {
      if (cut_) return;
      if (field.isAbsent()) continue;  // an absent field is a missing key
      if (!firstField && !put(",", true)) return;
      firstField = false;
      if (!put(platform::encodeJson(Value(key)) + ":", true)) return;
      value(field);
    }
  }

  // Appends text when it fits with the room the line's end still needs: a
  // cut mark with its comma, and one closing bracket per open container.
  // `asKey`: the text starts a record field, so a cut there marks a field.
  bool put(const std::string& text, bool asKey) {
    const std::size_t closing = depth_ + (text == "[" || text == "{" ? 1 : 0);
    if (out_.size() + text.size() + 1 + kCutInRecord.size() + closing > max_) {
      cut(asKey);
      return false;
    }
    out_ += text;
    return true;
  }

  void cut(bool asKey) {
    if (cut_) return;
    cut_ = true;
    const char last = out_.empty() ? '[' : out_.back();
    if (last != '[' && last != '{' && last != ',' && last != ':') out_ += ',';  // after a whole entry
    out_ += asKey ? kCutInRecord : kCutInList;
  }

  std::size_t max_;
  std::string out_;
  std::size_t depth_ = 0;
  bool cut_ = false;
  std::unordered_map<const void*, std::size_t> written_;
};

}  // namespace

std::string callLogLine(const std::string& target, const Array& args, std::size_t maxBytes) {
  Value line;
  line.set("call", target);
  line.set("args", args);
  BoundedJson json(maxBytes);
  json.value(line);
  return json.take();
}

CallLog::CallLog(const std::filesystem::path& file) {
  if (!file.empty()) out_.open(file, std::ios::app);
}

void CallLog::write(const std::string& target, const Array& args) {
  if (!out_.is_open()) return;
  const std::string line = callLogLine(target, args);
  std::lock_guard lock(mutex_);
  out_ << line << '\n' << std::flush;
}

}  // namespace ladder
