/*
 * Lays out the recipe puzzle's two screens from library clips. recipeMap() numbers the stars and
 * marks those beyond the open levels, while recipeLevel() places three boards through board() and
 * a grid of items through piece(), then adds either a held piece or the won box. The boards, the
 * planted grid items and the held piece are fixed data that must agree with one another.
 */
#include "art/preview_recipe.h"

#include <string>
#include <vector>

#include "art/library.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"

namespace art::preview {

namespace {

using platform::Clip;
using platform::DisplayPtr;
using platform::TextField;

constexpr int kOpenLevels = 6;
constexpr double kSlotSpacing = 70, kSlotY = 140, kDropInset = 8;

// `components` and `filled` run in parallel and must be equally long, with one to four entries;
// board() lays out no more than four slots.
struct Board {
  int target;
  std::vector<int> components;
  std::vector<bool> filled;
};

Clip& clipOf(platform::DisplayObject& parent, const std::string& name) { return parent.childAs<Clip>(name); }

DisplayPtr board(const Board& b, double x) {
  auto clip = build("hecheng");
  const int n = static_cast<int>(b.components.size());
  clip->gotoAndStop(n);
  clip->setPosition(x, 400);
  clipOf(*clip, "hcjg").gotoAndStop(b.target);
  // Centres the row of slots on x = 150, taking a slot as 64 wide with a gap of 6. Three slots
  // span 204 and start at 48; four span 274 and start at 13.
  double left = 150 - (kSlotSpacing * n - (kSlotSpacing - 64)) / 2;
  for (int k = 1; k <= 4; ++k) {
    auto& drop = clip->child("b" + std::to_string(k));
    drop.setVisible(k <= n);
    drop.setPosition(left + kSlotSpacing * (k - 1) + kDropInset, kSlotY + kDropInset);
    // The clip's spare drop areas are hidden above, and no slot is built for them.
    if (k > n) continue;
    auto slot = build("DaojA");
    slot->setName("a" + std::to_string(k));
    slot->gotoAndStop(b.components[static_cast<std::size_t>(k - 1)]);
    for (const char* name : {"Cnname", "Enname"}) clipOf(*slot, name).gotoAndStop(slot->currentFrame());
    slot->child("Enname").setVisible(false);
    // "whao" shows only while the component is still wanted.
    slot->child("whao").setVisible(!b.filled[static_cast<std::size_t>(k - 1)]);
    slot->setPosition(left + kSlotSpacing * (k - 1), kSlotY);
    clip->addChild(slot);
  }
  return clip;
}

std::shared_ptr<Clip> piece(int item, double x, double y) {
  auto p = build("Daoj");
  p->gotoAndStop(item);
  p->child("Cnname").setVisible(false);
  p->child("Enname").setVisible(false);
  p->setPosition(x, y);
  return p;
}

void showOneButtonBar(Clip& bar) {
  for (const char* name : {"sel1", "sel2", "sel3", "text2", "text3"}) bar.child(name).setVisible(false);
}

}  // namespace

DisplayPtr recipeMap() {
  auto map = build("guan");
  for (int n = 1; n <= 40; ++n) {
    auto& star = map->child("star" + std::to_string(n));
    star.childAs<TextField>("levelNum").setText(std::to_string(n));
    // Shown on the stars that are not open yet, here 7 to 40.
    star.child("innera").setVisible(n > kOpenLevels);
  }
  return map;
}

DisplayPtr recipeLevel(bool won) {
  auto level = build("djheC");
  level->childAs<TextField>("times").setText(won ? "21" : "37");
  const std::vector<Board> boards{{31, {2, 14, 14, 5}, {true, true, won, won}},
                                  {65, {40, 35}, {won, won}},
                                  {46, {23, 18, 34}, {true, won, won}}};
  for (std::size_t b = 0; b < boards.size(); ++b) level->addChild(board(boards[b], 300.0 * static_cast<double>(b)));
  auto grid = build("JNWT");
  grid->setPosition(50, 40);
  // Exactly the components the boards lack while `won` is false.
  const std::vector<int> planted{5, 14, 40, 35, 18, 34};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 10; ++c) {
      int cell = r * 10 + c;
      // Cells 3, 10, 17, 24, 31 and 38 take the planted items in order; the rest get filler from 1
      // to 54. Once won, the planted cells stay empty.
      int item = cell % 7 == 3 ? planted[static_cast<std::size_t>(cell / 7 % 6)] : (cell * 17) % 54 + 1;
      if (won && cell % 7 == 3) continue;
      grid->addChild(piece(item, 70.0 * c, 70.0 * r));
    }
  level->addChild(grid);
  if (!won) {
    // The grid sits at (50, 40), so its offset is taken off to put the piece at (330, 520) in the
    // level, by the second board's first slot, which wants item 40.
    auto held = piece(40, 330 - 50, 520 - 40);
    held->setScale(1.4);
    grid->addChild(held);
    return level;
  }
  auto box = build("WinAdda");
  box->childAs<TextField>("smwz").setText("过关，可以挑战下一难度了！");
  showOneButtonBar(clipOf(*box, "an"));
  level->addChild(box);
  return level;
}

}  // namespace art::preview
