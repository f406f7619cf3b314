#pragma once
// The recipe table of the item puzzle: which components make each composed
// item. Items are numbered by the frames of the piece clip, 1..123; frames
// 1..24 are basic items with no recipe, frames 25..123 have one row each.
#include <span>

namespace game {

inline constexpr int kFirstComposedItem = 25;
inline constexpr int kLastItem = 123;

// The components of `item`, in slot order (a component listed twice is
// needed twice); empty for a basic item or a frame outside the table.
std::span<const int> recipeOf(int item);

}  // namespace game
