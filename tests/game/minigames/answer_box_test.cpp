// The answer boxes: how each layout judges and counts, where a box flies
// in from, and the caller's close hook.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/WinAdda.h"
#include "game/shell/index_state.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "support/harness.h"

using game::IndexState;
using game::WinAdd;
using game::WinAdda;

namespace {

struct BoxRun {
  BoxRun() {
    IndexState::setUp(h.storeDir());
    holder = std::make_shared<platform::DisplayObject>("holder");
    platform::stage().addChild(holder);
  }
  // A box set up on the holder and flown in.
  std::shared_ptr<WinAdda> box(int layout, int right) {
    // The box is added to its parent before WinUP sets it up. The wait then covers the one-second
    // flight with a little to spare, so the buttons are in place when a test taps them.
    auto b = std::make_shared<WinAdda>();
    holder->addChild(b);
    WinAdda::WinUP(*b, layout, "问题", right, std::string("甲"), std::string("乙"), std::string("丙"));
    h.wait(1100);
    return b;
  }
  testsupport::Harness h;
  std::shared_ptr<platform::DisplayObject> holder;
};

// Records the tallies as the caller's close hook sees them.
struct Hook : platform::Object {
  // onParent starts at -1 so that a hook that never ran cannot be mistaken for one that found the
  // box removed (0) or still attached (1).
  int calls = 0, closedSeen = 0, onParent = -1;
  WinAdda* box = nullptr;
  void onClose(platform::Event&) {
    ++calls;
    closedSeen = IndexState::wdtadd;
    onParent = box->parent() ? 1 : 0;
  }
};

}  // namespace

// In the three-button layout sel1 answers 2, sel2 answers 1 and sel3 answers 0, and right is
// compared with that number. With right 2 only sel1 scores, and with right 0 only sel3 does.
struct TallyCase {
  const char* name;
  int layout;
  int right;
  const char* button;
  int rightAnswers;  // wdtzq after the tap
};

class AnswerBoxTally : public ::testing::TestWithParam<TallyCase> {};

// wdtadd goes up by one on any close, whatever the layout or answer. wdtzq goes up only in layout
// 3 on a match, so the right button of layout 2 still leaves it at 0.
TEST_P(AnswerBoxTally, EveryCloseCountsOnlyThreeButtonBoxesCountRightAnswers) {
  const TallyCase& c = GetParam();
  BoxRun run;
  auto box = run.box(c.layout, c.right);
  run.h.tap(std::string("an/") + c.button);
  EXPECT_EQ(IndexState::wdtadd, 1);
  EXPECT_EQ(IndexState::wdtzq, c.rightAnswers);
  EXPECT_EQ(box->parent(), nullptr) << "the box removes itself";
  // Both values are static and shared by all boxes of the class, so a close has to return them to
  // 0 for the next box.
  EXPECT_EQ(WinAdda::qdnext, 0);
  EXPECT_EQ(WinAdda::zqpd, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AnswerBoxTally,
                         ::testing::Values(TallyCase{"OneButton", 1, 1, "clo", 0},
                                           TallyCase{"TwoButtonsRight", 2, 1, "sel1", 0},
                                           TallyCase{"TwoButtonsWrong", 2, 1, "sel2", 0},
                                           TallyCase{"ThreeButtonsRight", 3, 2, "sel1", 1},
                                           TallyCase{"ThreeButtonsSecond", 3, 2, "sel2", 0},
                                           TallyCase{"ThreeButtonsThird", 3, 2, "sel3", 0},
                                           TallyCase{"ThreeButtonsLastIsRight", 3, 0, "sel3", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerBox, FliesInFromOffScreenToItsPlaceInOneSecond) {
  BoxRun run;
  auto b = std::make_shared<WinAdda>();
  run.holder->addChild(b);
  WinAdda::WinUP(*b, 1, "过关", 1, std::string("确定"));
  // Read before any time passes: WinUP itself puts the box at the off-screen start, and the flight
  // to 0, 0 begins from there.
  EXPECT_DOUBLE_EQ(b->x(), 1000);
  EXPECT_DOUBLE_EQ(b->y(), 1000);
  EXPECT_EQ(b->childAs<platform::TextField>("smwz").text(), "过关");
  EXPECT_EQ(b->an().childAs<platform::TextField>("text1").text(), "确定");
  // The button clip's frame is the layout number, so layout 1 stands on frame 1.
  EXPECT_EQ(b->an().currentFrame(), 1);
  run.h.wait(1000);
  EXPECT_DOUBLE_EQ(b->x(), 0);
  EXPECT_DOUBLE_EQ(b->y(), 0);
}

TEST(AnswerBox, TheCallersHookRunsAfterTheBoxHasCountedAndLeft) {
  BoxRun run;
  auto box = run.box(1, 1);
  auto hook = std::make_shared<Hook>();
  // A plain pointer is enough because the test's own shared pointer keeps the box alive after it
  // has left its parent.
  hook->box = box.get();
  // The hook is added after WinUP has set the box up, and at the tap it finds wdtadd already 1 and
  // the box detached. A caller can therefore rely on the finished tally inside its hook.
  box->an().addEventListener(platform::EventType::Tap, hook.get(), &Hook::onClose);
  auto label = box->an().child("text1").bounds().centre();
  run.h.tapAt(label.x, label.y);  // the label lies over the button and lets the tap through
  EXPECT_EQ(hook->calls, 1);
  EXPECT_EQ(hook->closedSeen, 1);
  EXPECT_EQ(hook->onParent, 0);
}

TEST(AnswerBox, TheLaterBoxSetsTheRightAnswerForBothAndAnyCloseClearsIt) {
  BoxRun run;
  // The right answer is a static of the class: the first box sets it to 2 and the second
  // overwrites it with 1. Tapping sel2 on the first box, which answers 1, therefore scores, and
  // that close sets the value back to 0, so the same answer on the second box does not.
  auto first = run.box(3, 2);
  auto second = run.box(3, 1);
  first->setY(250);  // its buttons clear of the later box
  // Both boxes have children of the same names, so a tap by name could not tell them apart. The
  // point is taken from the given box's own button instead.
  auto tapButton = [&](WinAdda& box, const char* name) {
    auto centre = box.an().child(name).bounds().centre();
    run.h.tapAt(centre.x, centre.y);
  };
  tapButton(*first, "sel2");
  EXPECT_EQ(IndexState::wdtzq, 1) << "sel2 answers 1, the later box's right answer";
  tapButton(*second, "sel2");
  EXPECT_EQ(IndexState::wdtzq, 1) << "the first close cleared it";
  EXPECT_EQ(IndexState::wdtadd, 2);
}

TEST(AnswerBox, TheResetRequestClearsTheTalliesOnTheNextOneButtonClose) {
  BoxRun run;
  // The tallies start at values other than 0 so that clearing them can be told from leaving them
  // alone.
  IndexState::wdtzq = 4;
  IndexState::wdtdf = 2;
  IndexState::bian = 3;
  run.box(1, 1);
  run.h.tap("an/clo");
  EXPECT_EQ(IndexState::wdtadd, 1) << "without the request nothing is cleared";
  EXPECT_EQ(IndexState::wdtzq, 4);
  // Setting gameover to 1 asks for the reset. The next one-button close clears all four tallies,
  // its own count included, so wdtadd ends at 0 and not 2, and gameover moves on to 2 to mark it
  // done.
  IndexState::gameover = 1;
  run.box(1, 1);
  run.h.tap("an/clo");
  EXPECT_EQ(IndexState::wdtadd, 0);
  EXPECT_EQ(IndexState::wdtzq, 0);
  EXPECT_EQ(IndexState::wdtdf, 0);
  EXPECT_EQ(IndexState::bian, 0);
  EXPECT_EQ(IndexState::gameover, 2);
}

TEST(RegPoint, MovesTheOriginWithoutMovingWhatIsSeen) {
  testsupport::Harness h;
  auto parent = std::make_shared<platform::DisplayObject>("parent");
  auto obj = std::make_shared<platform::DisplayObject>("obj");
  auto part = std::make_shared<platform::DisplayObject>("part");
  parent->addChild(obj);
  obj->addChild(part);
  obj->setPosition(100, 100);
  obj->setScale(2);
  part->setPosition(10, 10);
  auto seen = part->localToGlobal({0, 0});
  // The object moves by the new origin times its scale, and its children move back by the unscaled
  // amount: x becomes 100 + 50 * 2 = 200 and the part's x 10 - 50 = -40. On the stage the part
  // stays at 200 - 40 * 2 = 120, as it was at 100 + 10 * 2.
  game::RegPoint(*obj, {50, 20});
  EXPECT_DOUBLE_EQ(obj->x(), 200);
  EXPECT_DOUBLE_EQ(obj->y(), 140);
  EXPECT_DOUBLE_EQ(part->x(), -40);
  EXPECT_DOUBLE_EQ(part->y(), -10);
  EXPECT_DOUBLE_EQ(part->localToGlobal({0, 0}).x, seen.x);
  EXPECT_DOUBLE_EQ(part->localToGlobal({0, 0}).y, seen.y);
}

TEST(WinAdd, StaysWhereItIsPutAboutItsCentreAndKeepsNoTallies) {
  BoxRun run;
  auto box = std::make_shared<WinAdd>();
  run.holder->addChild(box);
  box->setPosition(100, 100);
  // The size is read before WinUP moves the origin to the centre. The box then stands half its
  // size further right and down while covering the same area, and as no time passes before the
  // check, there is no flight as with WinAdda.
  auto size = box->localBounds();
  WinAdd::WinUP(*box, 2, "再来一次？", 1);
  EXPECT_DOUBLE_EQ(box->x(), 100 + size.w / 2);
  EXPECT_DOUBLE_EQ(box->y(), 100 + size.h / 2);
  EXPECT_EQ(box->an().currentFrame(), 2);
  EXPECT_EQ(WinAdd::zqpd, 1);
  EXPECT_EQ(WinAdda::zqpd, 0) << "each class has its own right answer";
  run.h.tap("an/sel1");
  EXPECT_EQ(box->parent(), nullptr);
  // WinAdd closes and clears its own right answer like the other class, but leaves the shared
  // count of closed boxes alone.
  EXPECT_EQ(IndexState::wdtadd, 0);
  EXPECT_EQ(WinAdd::zqpd, 0);
}
