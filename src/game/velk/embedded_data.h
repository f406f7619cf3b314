#pragma once
// The data files built into the game (data/heroes.json, data/items.json).
#include <string_view>

namespace embedded {

// The bytes of the embedded file with this base name; empty when unknown.
std::string_view velkData(std::string_view name);

}  // namespace embedded
