#pragma once
// Preview scenes: the library's clips placed as the screens place them
// (battle rows, panels at their resting place, boxes popped in), filled with
// the facts and texts of the heroes and items from the sources of hero and
// item facts (the game's tables where they are plugged in), so the look can
// be judged at full size as a player sees it.
// Used by the gallery tool and the render benchmark; the game builds its own
// screens.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace art::preview {

// A 1024 × 768 scene; throws std::invalid_argument for an unknown name.
std::shared_ptr<platform::DisplayObject> scene(std::string_view name);
// "title", "battle", "start", "panel", "box", "tactics", "shop", "item",
// "pk", "purchase", "marks", "quiz", "quizEnd", "hub", "hubExchange", "hubPanel",
// "album", "purchaseGrid", "gallery".
const std::vector<std::string>& sceneNames();

}  // namespace art::preview
