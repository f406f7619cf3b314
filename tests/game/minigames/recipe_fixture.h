#pragma once
// A run of the game with the recipe puzzle in reach: the title up, the level
// map opened through `kais`, levels opened from the map's stars and played
// by dragging grid pieces as a player does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/minigames/WinAdda.h"
#include "game/minigames/djheC.h"
#include "game/minigames/guan.h"
#include "game/shell/bg.h"
#include "game/shell/index_state.h"
#include "game/shell/shell_fixture.h"
#include "platform/display/stage.h"
#include "platform/system/language.h"

namespace recipetest {

inline constexpr double kGridShowsMs = 600;       // the grid comes 500 ms after the level
inline constexpr double kRulesBoxUpMs = 2200;     // 1000 ms after the first frame, then 1 s of flight
inline constexpr double kBoxFlightMs = 1100;

struct RecipeRun : shelltest::RootRun {
  explicit RecipeRun(std::uint64_t seed = 7, const char* lang = "zh-CN",
                     const std::function<void(platform::Store&)>& storedBefore = {})
      : shelltest::RootRun(seed, storedBefore) {
    platform::setLanguageOverride(lang);
    h.frames(2);
  }
  ~RecipeRun() { platform::setLanguageOverride(""); }

  game::guan& map() { return *root->BGA->newguan; }

  void openMap() {
    h.tap("kais");
    h.wait(300);
  }

  // The open level screen, or null.
  game::djheC* level() {
    for (const auto& c : map().children())
      if (auto* l = dynamic_cast<game::djheC*>(c.get())) return l;
    return nullptr;
  }
  int levelsOnMap() {
    int n = 0;
    for (const auto& c : map().children()) n += dynamic_cast<game::djheC*>(c.get()) ? 1 : 0;
    return n;
  }

  // Opens the map when it is not up and taps star N; the level's grid is up after.
  game::djheC& openLevel(int n) {
    if (!map().onStage()) openMap();
    h.tap("star" + std::to_string(n));
    h.wait(kGridShowsMs);
    return *level();
  }
  // Taps the rules box away: the clock runs from here.
  void start() {
    h.wait(kRulesBoxUpMs - kGridShowsMs);
    h.tap("WinAdda/an/clo");
  }

  // The global point at the middle of board b's slot k.
  platform::Point slotCentre(int b, int k) {
    auto& area = level()->board(b).dropArea(k);
    auto r = area.bounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // Drags the piece so that its middle (at the held size) lands on `p`.
  void dragPieceTo(const std::string& piece, platform::Point p) {
    auto& obj = h.find(piece);
    auto r = obj.bounds();
    // The driver presses where a tap lands: the piece's middle, which the
    // held piece then keeps under the pointer at 1.4 times its offset.
    double grabX = r.w / 2, grabY = r.h / 2;
    h.driver().drag(piece, p.x - grabX * 0.4, p.y - grabY * 0.4);
  }
  void dragToSlot(const std::string& piece, int b, int k) { dragPieceTo(piece, slotCentre(b, k)); }

  // Fills every open slot with a grid piece of its item.
  void solve() {
    auto& l = *level();
    for (int b = 1; b <= game::djheC::kBoards; ++b)
      for (int k = 1; k <= static_cast<int>(l.slotList(b).size()); ++k) {
        if (l.slotList(b)[static_cast<std::size_t>(k - 1)] == game::djheC::kFilled) continue;
        std::string piece = pieceShowing(l.board(b).slot(k).currentFrame());
        ASSERT_FALSE(piece.empty()) << "no grid piece shows item " << l.board(b).slot(k).currentFrame();
        dragToSlot(piece, b, k);
      }
  }
  // Plays the started level to its won box and waits until the box is in.
  void solveToWonBox() {
    solve();
    h.frames(1);
    h.wait(kBoxFlightMs);
  }
  // Taps the button of the box that is up.
  void confirmBox() { h.tap("WinAdda/an/clo"); }

  // The name of a grid piece that shows `item`; empty when none does.
  std::string pieceShowing(int item) {
    for (const auto& c : level()->jnwt->children())
      if (auto* p = dynamic_cast<game::Daoj*>(c.get()); p && p->currentFrame() == item) return p->name();
    return {};
  }
};

}  // namespace recipetest
