/*
 * Exercises a tree of display objects and the stage that sends pointer input into it: child order
 * and ownership, coordinate conversion, hit testing, dragging, clip frames and cached child
 * lookups. The tests build small trees from boxes of known size, cause one change or one input,
 * and compare names, positions or recorded calls. The stage is shared by the tests, so the fixture
 * resets it after each one, and a test that puts boxes there counts on finding none left from
 * before. Event handlers are attached with a raw owner pointer, which is why the boxes are held by
 * shared pointers throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

// A box with a fixed content rectangle, which gives it an area to hit and to measure. The tap
// handler records the target's name and not its own, so the list shows which object was hit.
struct Box : DisplayObject {
  Box(std::string n, double w, double h) : DisplayObject(std::move(n)), w_(w), h_(h) {}
  Rect contentRect() const override { return {0, 0, w_, h_}; }
  void onTap(Event& e) { taps.push_back(e.target->name()); }
  void onClick(Event&) { ++clicks; }
  double w_, h_;
  std::vector<std::string> taps;
  int clicks = 0;
};

std::shared_ptr<Box> box(std::string n, double w = 100, double h = 100) { return std::make_shared<Box>(std::move(n), w, h); }

std::vector<std::string> names(const DisplayObject& o) {
  std::vector<std::string> out;
  for (const auto& c : o.children()) out.push_back(c->name());
  return out;
}

class DisplayTree : public ::testing::Test {
 protected:
  void TearDown() override { resetStage(); }
};

}  // namespace

TEST_F(DisplayTree, AddingAChildAgainMovesItToTheTop) {
  auto root = box("root");
  auto a = box("a"), b = box("b"), c = box("c");
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);
  // A child that is already there is not listed twice: it leaves index 0 and goes to the end,
  // turning a, b, c into b, c, a.
  root->addChild(a);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "c", "a"}));
  auto other = box("other");
  // Giving b to a second parent also takes it out of the first, so a child has one parent at a
  // time.
  other->addChild(b);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(b->parent(), other.get());
}

TEST_F(DisplayTree, RemovedChildSurvivesWhileSomeoneHoldsIt) {
  auto root = box("root");
  auto a = box("a");
  root->addChild(a);
  // The local pointer keeps the box alive after the parent lets go of it. A second removal finds
  // no such child and returns false instead of throwing.
  EXPECT_TRUE(root->removeChild(*a));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(root->removeChild(*a));
  root->addChildAt(a, 0);
  EXPECT_EQ(root->childIndex(*a), 0);
}

TEST_F(DisplayTree, MissingChildFailsLoudlyNamingBoth) {
  auto root = box("panel");
  try {
    root->child("nexta");
    FAIL() << "expected MissingChild";
  } catch (const MissingChild& e) {
    EXPECT_NE(std::string(e.what()).find("panel"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("nexta"), std::string::npos);
  }
}

TEST_F(DisplayTree, GlobalTransformAndBoundsCombineScaleAndPosition) {
  auto root = box("root", 0, 0);
  auto panel = box("panel", 200, 100);
  panel->setPosition(100, 50);
  panel->setScale(0.5);
  auto inner = box("inner", 10, 10);
  inner->setPosition(40, 20);
  root->addChild(panel);
  panel->addChild(inner);
  // The panel's scale applies to the inner position before the panel's own position is added: 100
  // + 0.5 * 40 = 120 and 50 + 0.5 * 20 = 60.
  Point g = inner->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(g.x, 120);
  EXPECT_DOUBLE_EQ(g.y, 60);
  // Measured in root's space, the 200 by 100 panel shrinks to 100 by 50. The inner box lies inside
  // it and adds nothing.
  Rect r = panel->bounds(root.get());
  EXPECT_DOUBLE_EQ(r.x, 100);
  EXPECT_DOUBLE_EQ(r.w, 100);
  EXPECT_DOUBLE_EQ(r.h, 50);
  // The inner box now spans x 300 to 310 and widens the bounds. Local bounds leave out the panel's
  // own scale, so the width is 310 and not 155; a hidden child no longer counts, which brings it
  // back to 200.
  inner->setPosition(300, 0);
  EXPECT_DOUBLE_EQ(panel->localBounds().w, 310);
  inner->setVisible(false);
  EXPECT_DOUBLE_EQ(panel->localBounds().w, 200);
}

TEST_F(DisplayTree, TapHitsTopmostVisibleAndBubbles) {
  auto under = box("under"), over = box("over");
  stage().addChild(under);
  stage().addChild(over);
  under->addEventListener(EventType::Tap, under.get(), &Box::onTap);
  over->addEventListener(EventType::Tap, over.get(), &Box::onTap);
  stage().tap({50, 50});
  EXPECT_EQ(over->taps, (std::vector<std::string>{"over"}));
  EXPECT_TRUE(under->taps.empty());
  over->setVisible(false);
  stage().tap({50, 50});
  EXPECT_EQ(under->taps, (std::vector<std::string>{"under"}));
}

TEST_F(DisplayTree, OneTapDispatchesBothTapAndClick) {
  auto b = box("b");
  stage().addChild(b);
  b->addEventListener(EventType::Tap, b.get(), &Box::onTap);
  b->addEventListener(EventType::Click, b.get(), &Box::onClick);
  stage().tap({10, 10});
  EXPECT_EQ(b->taps.size(), 1u);
  EXPECT_EQ(b->clicks, 1);
}

// Cards take taps as a whole; inert objects let the tap reach what lies below.
TEST_F(DisplayTree, MouseFlagsDecideTheTarget) {
  struct Case {
    bool cardMouseChildren;
    bool markEnabled;
    bool coverInert;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {true, true, false, "cover"},
      {true, true, true, "mark"},
      {false, true, true, "card"},
      {true, false, true, "card"},
  };
  for (const auto& c : cases) {
    // The fixture resets the stage between tests, not between rows, so without this the boxes of
    // earlier rows would still be there to be hit.
    resetStage();
    auto card = box("card", 180, 120), mark = box("mark", 50, 50), cover = box("cover", 60, 60);
    card->addChild(mark);
    stage().addChild(card);
    stage().addChild(cover);
    card->setMouseChildren(c.cardMouseChildren);
    mark->setMouseEnabled(c.markEnabled);
    // Both flags are cleared, since the first concerns the cover itself and the second what it
    // contains.
    if (c.coverInert) {
      cover->setMouseEnabled(false);
      cover->setMouseChildren(false);
    }
    // The point lies inside card, mark and cover alike, so the stacking order and the flags alone
    // decide the answer.
    DisplayObject* hit = stage().hitTarget({10, 10});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
  }
}

TEST_F(DisplayTree, DragKeepsTheGrabOffset) {
  struct Draggable : Box {
    using Box::Box;
    void onDown(Event&) { startDrag(); }
    void onUp(Event&) { stopDrag(); }
  };
  auto tile = std::make_shared<Draggable>("piece", 50, 50);
  tile->setPosition(100, 100);
  stage().addChild(tile);
  tile->addEventListener(EventType::PointerDown, tile.get(), &Draggable::onDown);
  tile->addEventListener(EventType::PointerUp, tile.get(), &Draggable::onUp);
  // The press lands 10 right of and 20 below the tile's corner. Moving the pointer to 210, 170
  // must keep that distance, which puts the tile at 200, 150.
  stage().pointerDown({110, 120});
  stage().pointerMove({210, 170});
  EXPECT_DOUBLE_EQ(tile->x(), 200);
  EXPECT_DOUBLE_EQ(tile->y(), 150);
  stage().pointerUp({210, 170});
  // After the release the drag is over, so this move leaves the tile where it was.
  stage().pointerMove({400, 400});
  EXPECT_DOUBLE_EQ(tile->x(), 200);
}

TEST_F(DisplayTree, ClipFramesLabelsAndScripts) {
  auto clip = std::make_shared<Clip>("c", 4);
  std::vector<int> entered;
  clip->addFrameScript(3, [&] { entered.push_back(3); });
  clip->addFrameLabel(2, "go");
  clip->gotoAndStop("go");
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->play();
  // Going to the label leaves the clip standing on frame 2; once it plays, one tick enters frame 3
  // and runs the script there.
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(entered, std::vector<int>{3});
  // Two ticks from frame 3 pass through 4 and come back to 1.
  DisplayObject::broadcastFrameTick();
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(clip->currentFrame(), 1);  // wraps
  clip->stop();
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(clip->currentFrame(), 1);
  // A frame number past the end is held to the last frame, here 4.
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 4);
}

// A remembered part must follow every change of its owner's child list.
// The boxes are told apart by their widths: sibling 1, part 2, twin 3.
TEST_F(DisplayTree, CachedChildFollowsEveryChangeOfTheChildList) {
  struct Case {
    const char* change;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the
    // objects they change as arguments.
    void (*apply)(DisplayObject& root, DisplayObject& part);
    double answered;  // width of the box answered for "part" next; 0: MissingChild
  };
  const Case cases[] = {
      {"nothing", [](DisplayObject&, DisplayObject&) {}, 2},
      {"renamed away", [](DisplayObject&, DisplayObject& part) { part.setName("old"); }, 0},
      {"removed", [](DisplayObject& root, DisplayObject& part) { root.removeChild(part); }, 0},
      {"moved to another parent",
       [](DisplayObject&, DisplayObject& part) { std::make_shared<DisplayObject>("other")->addChild(part.self()); }, 0},
      {"an earlier twin added", [](DisplayObject& root, DisplayObject&) { root.addChildAt(box("part", 3), 0); }, 3},
      {"held out by a stand-in",
       [](DisplayObject& root, DisplayObject& part) { root.holdOutChild(part, box("stand-in")); }, 0},
      {"a sibling renamed to it",
       [](DisplayObject& root, DisplayObject& part) {
         // The part gives up the name first, which leaves the sibling of width 1 as the one child
         // called "part".
         part.setName("old");
         root.child("sibling").setName("part");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto root = box("root");
    auto part = box("part", 2);
    root->addChild(box("sibling", 1));
    root->addChild(part);
    CachedChild<Box> cached;
    // This first lookup fills the cache. Without it the change would be tried on an empty cache
    // and the row would show nothing about stale answers.
    ASSERT_EQ(&cached.get(*root, "part"), part.get());
    c.apply(*root, *part);
    if (c.answered == 0) {
      EXPECT_THROW(cached.get(*root, "part"), MissingChild);
    } else {
      EXPECT_EQ(cached.get(*root, "part").w_, c.answered);
    }
  }
}
