/*
 * Ties the field-table templates in codec to Hero: heroFields() decides which keys are written, in
 * what order, and which are read back. The deep copies take the same route, from heroes to a
 * Value, to JSON and back.
 */
#include "game/velk/hero_codec.h"

#include "platform/system/log.h"

namespace velk {

platform::Value heroToValue(const Hero& hero) { return codec::toValue(hero, heroFields()); }

std::optional<Hero> heroFromValue(const platform::Value& value, CodecReport* report) {
  return codec::fromValue<Hero>(value, heroFields(), report);
}

platform::Value herosToValue(const std::vector<Hero>& heroes) { return codec::arrayToValue(heroes, heroFields()); }

std::optional<std::vector<Hero>> herosFromValue(const platform::Value& value, CodecReport* report) {
  return codec::arrayFromValue<Hero>(value, heroFields(), report);
}

std::vector<Hero> deepCopy(const std::vector<Hero>& heroes) {
  std::optional<platform::Value> bytes = platform::decodeJson(platform::encodeJson(herosToValue(heroes)));
  CodecReport report;
  // A single hero without a number under "ID" makes the whole array unreadable; the fallback below
  // then returns a plain vector copy.
  std::optional<std::vector<Hero>> copy = bytes ? herosFromValue(*bytes, &report) : std::nullopt;
  if (copy) return *copy;
  // Cannot happen for records the codec wrote itself; keep the game going.
  platform::debugLog("deep copy of " + std::to_string(heroes.size()) + " heroes did not read back: " + report.error);
  return heroes;
}

// Both paths of the vector overload keep the entry count, so front() has an element.
Hero deepCopy(const Hero& hero) { return deepCopy(std::vector<Hero>{hero}).front(); }

}  // namespace velk
