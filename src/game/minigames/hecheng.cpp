/*
 * Builds the four slots of a recipe board once and afterwards only moves, shows or hides them. The
 * constructor names each tile so that slot can find it, and showSlots then lays out the row.
 */
#include "game/minigames/hecheng.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr double kSlotSpacing = 70;
constexpr double kSlotWidth = 64;
constexpr double kSlotY = 140;
constexpr double kBoardCentreX = 150;
constexpr double kDropInset = 8;  // the drop area: a disc under the middle of the slot

std::string numbered(const char* stem, int k) { return stem + std::to_string(k); }
}  // namespace

hecheng::hecheng() : allmc::LibraryClip("hecheng") {
  hcjg();
  for (int k = 1; k <= kMostSlots; ++k) {
    dropArea(k);
    auto tile = std::make_shared<DaojA>();
    tile->setName(numbered("a", k));
    addChild(tile);
  }
  showSlots(kMostSlots);
}

DaojA& hecheng::slot(int k) const { return childAs<DaojA>(numbered("a", k)); }
platform::Clip& hecheng::dropArea(int k) const { return clipPart(numbered("b", k)); }

void hecheng::showSlots(int n) {
  n = std::clamp(n, 1, kMostSlots);
  gotoAndStop(n);
  // The last slot has no gap after it, so a row is 70n − 6 wide: two slots take 134, start at 83
  // and 153, and end at 217, centred on 150.
  double left = kBoardCentreX - (kSlotSpacing * n - (kSlotSpacing - kSlotWidth)) / 2;
  for (int k = 1; k <= kMostSlots; ++k) {
    bool shown = k <= n;
    double x = left + kSlotSpacing * (k - 1);
    slot(k).setVisible(shown);
    slot(k).setPosition(x, kSlotY);
    dropArea(k).setVisible(shown);
    dropArea(k).setPosition(x + kDropInset, kSlotY + kDropInset);
  }
}

}  // namespace game
