#pragma once
// The items of the recipe puzzle as the art shows them: 123 item pictures
// (frames 1..24 basic items, 25..123 composed items) and their names in
// Chinese and English. An item's picture is a tile whose frame tells its
// rank (basic, composed from basics, composed from composed items), with a
// symbol for its kind in the colour of its material; no two items share a
// picture or a name.
#include <string>

#include "art/canvas.h"
#include "art/pictogram.h"

namespace art {

inline constexpr int kRecipeItems = 123;
inline constexpr int kBasicRecipeItems = 24;

struct RecipeItemLook {
  Pictogram kind;
  Colour material;
  int rank;  // 1 basic, 2 frames 25..54, 3 frames 55..123
};

// Frames outside 1..123 answer the look of frame 1.
RecipeItemLook recipeItemLook(int frame);
// The item's name; empty outside 1..123.
std::string recipeItemNameZh(int frame);
std::string recipeItemNameEn(int frame);

// The tile of one item filling `box`.
void drawRecipeItem(Canvas& canvas, int frame, const Rect& box);

}  // namespace art
