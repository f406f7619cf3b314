#pragma once
// Hero records to and from the dynamic Value of the save store, and the deep
// copy that every roster, collection and battle team is made with.
#include <optional>
#include <vector>

#include "game/velk/hero.h"
#include "game/velk/record_codec.h"
#include "platform/value/value.h"

namespace velk {

// A record holding exactly the present fields, in stored order.
platform::Value heroToValue(const Hero& hero);
// Reads a record; unknown keys are ignored, a field of the wrong kind is read
// as absent and noted in report->warnings. Fails (report->error says why) when
// the value is not a record or has no number under "ID".
std::optional<Hero> heroFromValue(const platform::Value& value, CodecReport* report = nullptr);

platform::Value herosToValue(const std::vector<Hero>& heroes);
// Fails when the value is not an array or any entry cannot be read.
std::optional<std::vector<Hero>> herosFromValue(const platform::Value& value, CodecReport* report = nullptr);

// Copies by serialising to bytes and reading them back, so the copy holds
// exactly the source's fields and shares nothing with it.
std::vector<Hero> deepCopy(const std::vector<Hero>& heroes);
Hero deepCopy(const Hero& hero);

}  // namespace velk
