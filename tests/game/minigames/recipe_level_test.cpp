// One level of the recipe puzzle played as a player plays it: the planted
// components, dragging pieces onto the boards' slots, the clock, and the won
// and lost ends with what they store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "game/minigames/recipe_table.h"
#include "platform/display/software_renderer.h"
#include "platform/sound/sound.h"
#include "recipe_fixture.h"

using game::djheC;
using game::IndexState;

namespace {

using recipetest::RecipeRun;

// Copied into a vector so that a recipe can be compared directly with a board's slot list.
std::vector<int> recipe(int item) {
  auto row = game::recipeOf(item);
  return {row.begin(), row.end()};
}

// Gives the pieces in the grid's child order. A child of another type would come out as null, and
// the callers use the pointers unchecked, so the grid must hold nothing but Daoj pieces. The
// pointers own nothing: a piece that leaves the grid may be gone.
std::vector<game::Daoj*> gridPieces(djheC& level) {
  std::vector<game::Daoj*> out;
  for (const auto& c : level.jnwt->children()) out.push_back(dynamic_cast<game::Daoj*>(c.get()));
  return out;
}

// Turns a list into item and number of uses, so {2, 14, 14, 5} gives 14 a count of 2. Looking up
// an item that is not there with [] reads as 0.
std::map<int, int> countOf(const std::vector<int>& items) {
  std::map<int, int> n;
  for (int i : items) ++n[i];
  return n;
}

// The open slot (board, slot) of the level whose item is not `item`, in
// board-then-slot order; {0, 0} when there is none.
std::pair<int, int> openSlotNotShowing(djheC& level, int item) {
  // Boards and slots are numbered from 1 while the slot list is indexed from 0, hence the k - 1.
  for (int b = 1; b <= djheC::kBoards; ++b)
    for (int k = 1; k <= static_cast<int>(level.slotList(b).size()); ++k)
      if (level.slotList(b)[static_cast<std::size_t>(k - 1)] != djheC::kFilled && level.board(b).slot(k).currentFrame() != item)
        return {b, k};
  return {0, 0};
}

// Keeps a key that was never written apart from one that holds a value: "absent" against the
// value's JSON text, such as "2".
std::string storedLevel(RecipeRun& run) {
  auto v = IndexState::stored("tyzdj");
  (void)run;
  return v.isAbsent() ? "absent" : platform::encodeJson(v);
}

// Counts direct children of the level only, which is where the rules, won and lost boxes are put.
int boxesUp(djheC& level) {
  int n = 0;
  for (const auto& c : level.children()) n += dynamic_cast<game::WinAdda*>(c.get()) ? 1 : 0;
  return n;
}

// Reads the first box in child order and gives an empty text when there is none. With two boxes up
// the second would go unnoticed, so tests that care about the number ask boxesUp as well.
std::string boxMessage(djheC& level) {
  for (const auto& c : level.children())
    if (auto* box = dynamic_cast<game::WinAdda*>(c.get())) return box->childAs<platform::TextField>("smwz").text();
  return {};
}

}  // namespace

TEST(RecipeLevel, ThePlantListHoldsTheTargetsComponentsPlantedInTheGrid) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  // Collects the three recipes in board order, because the plant list is compared entry by entry
  // and not just by content.
  std::vector<int> expected;
  for (int b = 1; b <= djheC::kBoards; ++b) {
    int target = level.arr[static_cast<std::size_t>(b - 1)];
    // Items below 25 have no recipe, so a target down there would leave its board without slots.
    EXPECT_GE(target, 25);
    EXPECT_EQ(level.board(b).hcjg().currentFrame(), target);
    EXPECT_EQ(level.slotList(b), recipe(target));
    // A board's frame number equals its number of slots: a recipe of two components puts it on
    // frame 2.
    EXPECT_EQ(level.board(b).currentFrame(), static_cast<int>(recipe(target).size()));
    for (int k = 1; k <= static_cast<int>(recipe(target).size()); ++k) {
      EXPECT_EQ(level.board(b).slot(k).currentFrame(), recipe(target)[static_cast<std::size_t>(k - 1)]);
      EXPECT_TRUE(level.board(b).slot(k).whao().visible());
    }
    for (int c : recipe(target)) expected.push_back(c);
  }
  // Only neighbouring boards are compared; nothing here asks boards 1 and 3 to differ.
  EXPECT_NE(level.arr[0], level.arr[1]);
  EXPECT_NE(level.arr[1], level.arr[2]);
  EXPECT_EQ(djheC::mubiarr, expected);
  std::vector<int> shown;
  for (auto* p : gridPieces(level)) shown.push_back(p->currentFrame());
  // Compared by count, since a component needed twice must be on the grid twice. More pieces than
  // needed are fine, as the rest of the grid may show the same items.
  for (auto [item, needed] : countOf(expected)) EXPECT_GE(countOf(shown)[item], needed) << "item " << item;
}

TEST(RecipeLevel, TheGridIsNamedByRowAndColumnAndLaidOutSeventyApart) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  EXPECT_EQ(gridPieces(level).size(), 40u);
  EXPECT_EQ(run.h.print("piece_0_0").find("piece_0_0 frame="), 0u);
  auto& last = run.h.find("piece_3_9");
  // Column 9 * 70 = 630 and row 3 * 70 = 210, within the grid. The global point lies 50 further
  // right and 40 further down, the grid's own offset.
  EXPECT_DOUBLE_EQ(last.x(), 630);
  EXPECT_DOUBLE_EQ(last.y(), 210);
  EXPECT_DOUBLE_EQ(last.localToGlobal({0, 0}).x, 680);
  EXPECT_DOUBLE_EQ(last.localToGlobal({0, 0}).y, 250);
  EXPECT_FALSE(gridPieces(level)[0]->Cnname().visible());
  for (auto* p : gridPieces(level)) EXPECT_LE(p->currentFrame(), 54) << "levels 1 to 9 show the first 54 items";
}

TEST(RecipeLevel, FromLevelTenTheGridCanShowEveryItem) {
  RecipeRun run;
  // Star 10 is covered in a fresh run, so the stored level has to reach it first.
  IndexState::save("tyzdj", 10);
  auto& level = run.openLevel(10);
  int highest = 0;
  for (auto* p : gridPieces(level)) highest = std::max(highest, p->currentFrame());
  EXPECT_GT(highest, 54);
}

TEST(RecipeLevel, TheRightPieceFillsItsSlotAndStays) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  run.start();
  int item = level.board(1).slot(1).currentFrame();
  // The name is looked up before the drag, because afterwards the piece can no longer be found on
  // the grid.
  std::string tile = run.pieceShowing(item);
  platform::SoundPlayCapture sounds;
  run.dragToSlot(tile, 1, 1);
  // Filling a slot overwrites its item number in the slot list with kFilled, which is how the
  // other checks tell open slots from done ones.
  EXPECT_EQ(level.slotList(1)[0], djheC::kFilled);
  EXPECT_FALSE(level.board(1).slot(1).whao().visible());
  EXPECT_EQ(level.jnwt->find(tile), nullptr) << "the piece leaves the grid for good";
  EXPECT_EQ(sounds.count("cgsound"), 1);
  EXPECT_EQ(level.held(), nullptr);
}

TEST(RecipeLevel, AnyOtherPieceSpringsBackToItsCell) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  run.start();
  auto* tile = gridPieces(level)[5];
  auto [b, k] = openSlotNotShowing(level, tile->currentFrame());
  // Slot numbers start at 1, so {0, 0} means no slot was found, and the drag below would have no
  // target.
  ASSERT_NE(b, 0);
  double x = tile->x(), y = tile->y();
  platform::SoundPlayCapture sounds;
  run.dragToSlot(tile->name(), b, k);
  EXPECT_DOUBLE_EQ(tile->x(), x);
  EXPECT_DOUBLE_EQ(tile->y(), y);
  // A held piece is drawn at 1.4 times its size, so going back must undo the scale as well as the
  // position.
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1);
  EXPECT_NE(level.slotList(b)[static_cast<std::size_t>(k - 1)], djheC::kFilled);
  EXPECT_EQ(sounds.count("shibai"), 1);
}

// A piece over two open slots at once is judged on the first in board order,
// then slot order, even when it is the right piece for the second.
TEST(RecipeLevel, APieceOverTwoSlotsIsJudgedOnTheFirst) {
  RecipeRun run(11);
  auto& level = run.openLevel(1);
  run.start();
  int board = 0;
  // The `!board` in the condition ends the search at the first board that suits.
  for (int b = 1; b <= djheC::kBoards && !board; ++b)
    if (level.slotList(b).size() >= 2 && level.slotList(b)[0] != level.slotList(b)[1]) board = b;
  ASSERT_NE(board, 0) << "this seed's level has a board with two different slots";
  std::string tile = run.pieceShowing(level.slotList(board)[1]);
  auto a = run.slotCentre(board, 1), c = run.slotCentre(board, 2);
  platform::SoundPlayCapture sounds;
  // The middle between the two slot centres puts the piece over both. It shows slot 2's item, so
  // the failure sound proves that slot 1 was the one judged.
  run.dragPieceTo(tile, {(a.x + c.x) / 2, (a.y + c.y) / 2});
  EXPECT_EQ(sounds.count("shibai"), 1);
  EXPECT_NE(level.slotList(board)[1], djheC::kFilled);
  run.dragToSlot(tile, board, 2);
  EXPECT_EQ(level.slotList(board)[1], djheC::kFilled) << "alone over its own slot it fits";
}

TEST(RecipeLevel, APieceLetGoBeforeTheNextTickGoesBack) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  run.start();
  auto* tile = dynamic_cast<game::Daoj*>(level.jnwt->find(run.pieceShowing(level.slotList(1)[0])));
  double x = tile->x();
  auto press = tile->bounds().centre();
  auto to = run.slotCentre(1, 1);
  // Pointer events go straight to the stage here, with no frame between press and release. The fit
  // is judged on a frame tick, so this piece is let go before it was ever compared with the slot.
  platform::stage().pointerDown(press);
  EXPECT_EQ(level.held(), tile);
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1.4);
  platform::stage().pointerMove({to.x - 13, to.y - 13});
  platform::stage().pointerUp({to.x - 13, to.y - 13});
  run.h.frames(1);
  EXPECT_DOUBLE_EQ(tile->x(), x);
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1);
  EXPECT_NE(level.slotList(1)[0], djheC::kFilled);
}

// The drop test looks at pixels: boxes that meet only where the slot's
// drop area and the piece are transparent do not count.
TEST(RecipeLevel, ADropOverlappingOnlyATransparentCornerMisses) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  run.start();
  auto* tile = dynamic_cast<game::Daoj*>(level.jnwt->find(run.pieceShowing(level.slotList(1)[0])));
  platform::stage().pointerDown(tile->bounds().centre());
  ASSERT_EQ(level.held(), tile);
  auto area = level.board(1).dropArea(1).bounds();
  auto held = tile->bounds();
  // The piece's bottom-right corner over the area's top-left corner, 8 px deep.
  tile->setPosition(area.x + 8 - held.w - 50, area.y + 8 - held.h - 40);
  // Makes sure the boxes really meet, so that the miss below is decided by the pixels alone.
  ASSERT_FALSE(tile->bounds().intersected(area).empty());
  EXPECT_FALSE(platform::overlaps(*tile, level.board(1).dropArea(1)));
  run.h.frames(1);
  EXPECT_EQ(level.held(), tile) << "still held: nothing was judged";
  EXPECT_NE(level.slotList(1)[0], djheC::kFilled);
  tile->setPosition(area.x + 20 - held.w - 50, area.y + 20 - held.h - 40);  // into the disc
  run.h.frames(1);
  // The slot fills while the pointer is still down: a tick is enough, no release is needed.
  EXPECT_EQ(level.slotList(1)[0], djheC::kFilled);
  platform::stage().pointerUp({0, 0});
}

TEST(RecipeLevel, TheClockWarnsTenTimesAndTheLevelIsLostAtZero) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  EXPECT_EQ(run.h.text("times"), "--");
  run.start();
  platform::SoundPlayCapture sounds;
  run.h.wait(59000);
  EXPECT_EQ(run.h.text("times"), "1");
  // One warning a second from 9 down: nine have sounded when the clock shows 1, and the tenth
  // comes with 0.
  EXPECT_EQ(sounds.count("jingao"), 9);
  EXPECT_EQ(boxesUp(level), 0);
  run.h.wait(1000);
  EXPECT_EQ(sounds.count("jingao"), 10);
  EXPECT_EQ(run.h.text("times"), "0");
  // The clock shows 0 first; the check that brings the lost box runs on the following frame.
  run.h.frames(1);
  ASSERT_EQ(boxesUp(level), 1);
  EXPECT_EQ(boxMessage(level), "失败了，重新来过吧！");
  run.h.wait(recipetest::kBoxFlightMs);
  run.confirmBox();
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_EQ(IndexState::gamebegin, 1);
  EXPECT_EQ(IndexState::guankashu, 1);
  EXPECT_EQ(storedLevel(run), "absent");
}

TEST(RecipeLevel, WinningTheHighestLevelUnlocksAndStoresTheNext) {
  RecipeRun run;
  run.openLevel(1);
  run.start();
  run.solveToWonBox();
  ASSERT_EQ(boxMessage(*run.level()), "过关，可以挑战下一难度了！");
  run.confirmBox();
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_EQ(IndexState::guankashu, 2);
  // The win also loads the row of the level just unlocked: 10 + 2 * 2 = 14.
  EXPECT_EQ(IndexState::yxsl, 14);
  EXPECT_EQ(storedLevel(run), "2");
  EXPECT_EQ(IndexState::wdtadd, 2) << "the rules box and the won box";
  // The map uncovers stars on its own frame tick, so the new star needs one frame to open.
  run.h.frames(1);
  EXPECT_FALSE(run.map().child("star2").child("innera").visible());
  EXPECT_TRUE(run.map().child("star3").child("innera").visible());
}

TEST(RecipeLevel, WinningALowerLevelStoresNothing) {
  RecipeRun run;
  IndexState::save("tyzdj", 3);
  run.openLevel(2);
  run.start();
  run.solveToWonBox();
  run.confirmBox();
  EXPECT_EQ(IndexState::guankashu, 3);
  // 16 is the code of level 3, the highest one open, and not the 14 of level 2 that was just
  // played.
  EXPECT_EQ(IndexState::yxsl, 16);
  EXPECT_EQ(storedLevel(run), "3");
}

TEST(RecipeLevel, TheCloseButtonStopsTheClockAndStoresNothing) {
  RecipeRun run;
  run.openLevel(1);
  run.start();
  run.h.wait(3000);
  // Taken before the close, so that three more seconds would show up as a difference if the clock
  // still ran.
  int left = IndexState::timeCount;
  run.h.tap("djheC/clo");
  run.h.wait(3000);
  EXPECT_EQ(IndexState::timeCount, left);
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_EQ(IndexState::gamebegin, 1);
  EXPECT_EQ(storedLevel(run), "absent");
}

// Showing the won box stores nothing yet; the unlock happens when its button is tapped, so leaving
// by the close button loses it.
TEST(RecipeLevel, ClosingWithTheWonBoxUpDropsTheWin) {
  RecipeRun run;
  run.openLevel(1);
  run.start();
  run.solveToWonBox();
  run.h.tap("djheC/clo");
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_EQ(IndexState::guankashu, 1);
  EXPECT_EQ(storedLevel(run), "absent");
}

// The clock reaches 0 between two checks in which the last slot was filled:
// the check shows one box, the won one.
TEST(RecipeLevel, ATimeOutAndAWinInOneCheckGiveOneBox) {
  RecipeRun run;
  auto& level = run.openLevel(1);
  run.start();
  // With the timer stopped the clock cannot run out during the drags, and the test sets the 0
  // itself.
  level.tima->stop();
  run.solve();
  ASSERT_EQ(boxesUp(level), 0) << "the check before the last drop saw it incomplete";
  IndexState::timeCount = 0;
  // More than one frame, so that a second box put up by a later check would be caught.
  run.h.frames(3);
  EXPECT_EQ(boxesUp(level), 1);
  EXPECT_EQ(boxMessage(level), "过关，可以挑战下一难度了！");
}

// Grid pieces leave with the level; target pieces were never on the stage
// and must not outlive it either.
TEST(RecipeLevel, TwentyLevelsInARowLeaveNoFrameHandlerBehind) {
  RecipeRun run;
  IndexState::save("tyzdj", 20);
  // Weak pointers, as shared ones would keep the pieces and levels alive and spoil the check at
  // the end.
  std::vector<std::weak_ptr<game::Daoj>> pieces;
  std::vector<std::weak_ptr<djheC>> levels;
  for (int n = 1; n <= 20; ++n) {
    auto& level = run.openLevel(n);
    levels.push_back(std::static_pointer_cast<djheC>(level.self()));
    for (auto& t : level.mbsz) pieces.push_back(t);
    for (auto* p : gridPieces(level)) pieces.push_back(std::static_pointer_cast<game::Daoj>(p->self()));
    // Odd levels are left by the close button and even ones are won, so both ways out are tested
    // for leftovers.
    if (n % 2) {
      run.h.tap("djheC/clo");
    } else {
      run.start();
      run.solveToWonBox();
      run.confirmBox();
    }
    run.h.frames(1);
    ASSERT_EQ(run.level(), nullptr) << "level " << n;
  }
  run.h.frames(2);
  for (const auto& l : levels) EXPECT_TRUE(l.expired());
  int left = 0;
  // A piece that is still alive is allowed as long as it no longer ticks; the levels themselves
  // must be gone.
  for (const auto& weak : pieces)
    if (auto p = weak.lock(); p && p->ticking()) ++left;
  EXPECT_EQ(left, 0);
  // Three targets in each of 20 levels, then ten grids of 40 pieces, five of 50 and five of 55,
  // 985 in all. This proves that the loop above looked at every piece and not at a short list.
  EXPECT_EQ(pieces.size(), 20u * 3 + 10u * 40 + 5u * 50 + 5u * 55);
}
