/*
 * Supplies the wording and the sinks for the codec templates' messages; with a null report the
 * messages are dropped.
 */
#include "game/velk/record_codec.h"

#include <utility>

namespace velk::codec {

std::string kindName(const platform::Value& v) {
  switch (v.kind()) {
    case platform::Value::Kind::Absent: return "nothing";
    case platform::Value::Kind::Null: return "null";
    case platform::Value::Kind::Bool: return "a boolean";
    case platform::Value::Kind::Number: return "a number";
    case platform::Value::Kind::String: return "a text";
    case platform::Value::Kind::Array: return "an array";
    case platform::Value::Kind::Record: return "a record";
  }
  // Reached only if kind() holds none of the values listed above.
  return "an unknown value";
}

void warn(CodecReport* report, std::string line) {
  if (report) report->warnings.push_back(std::move(line));
}

void fail(CodecReport* report, std::string line) {
  // Replaces any earlier error, whereas warnings pile up.
  if (report) report->error = std::move(line);
}

}  // namespace velk::codec
