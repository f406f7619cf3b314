/*
 * Item pictures and names come from arithmetic on the frame number: its remainder picks a kind,
 * its quotient a material, and its range a rank. recipeItemLook gathers symbol, colour and rank,
 * and drawRecipeItem turns that look into a tile. The two name functions read the same tables, so
 * picture and name agree on the pair behind a frame.
 */
#include "art/recipe_items.h"

#include <array>
#include <cmath>
#include <string_view>

namespace art {

namespace {

struct Kind {
  Pictogram symbol;
  std::string_view zh, en;
};

struct Material {
  Colour colour;
  std::string_view zh, en;
};

// An item is a kind of thing made of a material: item k is kind (k-1) % 15
// of material (k-1) / 15, so the 123 items are 123 different pairs.
constexpr std::array<Kind, 15> kKinds{{
    {Pictogram::Sword, "剑", "Blade"},
    {Pictogram::Shield, "盾", "Shield"},
    {Pictogram::Heart, "护符", "Amulet"},
    {Pictogram::Star, "星徽", "Sigil"},
    {Pictogram::Cross, "圣物", "Relic"},
    {Pictogram::Bolt, "权杖", "Rod"},
    {Pictogram::ArrowUp, "战靴", "Boots"},
    {Pictogram::Burst, "晶石", "Crystal"},
    {Pictogram::Orb, "宝珠", "Orb"},
    {Pictogram::Potion, "药剂", "Elixir"},
    {Pictogram::Reticle, "指环", "Ring"},
    {Pictogram::Coin, "徽章", "Medal"},
    {Pictogram::Crown, "王冠", "Crown"},
    {Pictogram::Swirl, "符文", "Rune"},
    {Pictogram::Book, "法典", "Tome"},
}};

constexpr std::array<Material, 9> kMaterials{{
    {0xffb4bfcc, "铁", "Iron"},
    {palette::physical, "烈焰", "Flame"},
    {0xff7cc8ff, "寒冰", "Frost"},
    {palette::area, "雷霆", "Storm"},
    {palette::heal, "翠林", "Verdant"},
    {palette::stun, "暗影", "Shadow"},
    {palette::shield, "圣光", "Holy"},
    {palette::coin, "黄金", "Golden"},
    {palette::buff, "远古", "Ancient"},
}};

bool known(int frame) { return frame >= 1 && frame <= kRecipeItems; }
// Frames start at 1, hence the minus one. Frame 54 gives 53 % 15 = 8 and 53 / 15 = 3, the Storm
// Orb. Callers check `known` first, since frame 0 would index out of range.
const Kind& kindOf(int frame) { return kKinds[static_cast<std::size_t>((frame - 1) % 15)]; }
const Material& materialOf(int frame) { return kMaterials[static_cast<std::size_t>((frame - 1) / 15)]; }

struct RankLook {
  Colour top, bottom, border;
};

RankLook rankLook(int rank) {
  switch (rank) {
    case 1: return {0xff3a3f4a, 0xff1c1f26, 0xffc0834a};                  // bronze on slate
    case 2: return {palette::night4, palette::night1, 0xffd8dee8};        // silver on night blue
    default: return {0xff4a2f6e, 0xff1a0f2e, palette::goldLight};         // gold on deep violet
  }
}

}  // namespace

RecipeItemLook recipeItemLook(int frame) {
  // An unknown frame still gets a drawable look here, whereas the name functions answer an empty
  // string for it.
  if (!known(frame)) frame = 1;
  int rank = frame <= kBasicRecipeItems ? 1 : frame <= 54 ? 2 : 3;
  return {kindOf(frame).symbol, materialOf(frame).colour, rank};
}

std::string recipeItemNameZh(int frame) {
  if (!known(frame)) return {};
  return std::string(materialOf(frame).zh) + std::string(kindOf(frame).zh);
}

std::string recipeItemNameEn(int frame) {
  if (!known(frame)) return {};
  return std::string(materialOf(frame).en) + " " + std::string(kindOf(frame).en);
}

void drawRecipeItem(Canvas& c, int frame, const Rect& r) {
  RecipeItemLook look = recipeItemLook(frame);
  RankLook rank = rankLook(look.rank);
  double s = std::min(r.w, r.h);
  Shape tile = Shape::roundRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, s * 0.2);
  // The layers cover one another, so their order matters: shadow, tile, glow, border, then the
  // symbol on top.
  c.shadow(tile, 3, withAlpha(0xff000000, 0.5), 0, 2);
  c.fill(tile, Paint::vertical(rank.top, rank.bottom));
  // The glow fades from the material's colour at 0.45 alpha to the same colour at alpha 0, so it
  // has no visible edge on the tile.
  c.fill(Shape::circle({r.x + r.w / 2, r.y + r.h / 2}, s * 0.36), Paint::radial(withAlpha(look.material, 0.45), withAlpha(look.material, 0)));
  c.stroke(tile, look.rank == 3 ? 3 : 2.5, rank.border);
  if (look.rank == 3) c.stroke(tile.grown(-4), 1, withAlpha(rank.border, 0.45));
  // Sized by the shorter side and centred on both axes: a 100 by 80 box gives a symbol of 49.6.
  double icon = s * 0.62;
  drawPictogram(c, look.kind, {r.x + (r.w - icon) / 2, r.y + (r.h - icon) / 2, icon, icon}, look.material, palette::outline);
}

}  // namespace art
