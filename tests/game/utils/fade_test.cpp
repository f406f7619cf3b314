// Fading a screen in and out through a snapshot that stands in its place.
#include <gtest/gtest.h>

#include <memory>

#include "game/utils/fade.h"
#include "platform/display/stage.h"
#include "platform/system/log.h"
#include "support/harness.h"

namespace {

// A full-screen plate that counts the taps and frame ticks it gets.
class Plate : public platform::DisplayObject {
 public:
  explicit Plate(std::string name) : DisplayObject(std::move(name)) {
    addEventListener(platform::EventType::Tap, this, &Plate::onTap);
    addEventListener(platform::EventType::FrameTick, this, &Plate::onFrame);
  }
  // Covers the whole stage, so a tap at (500, 400) lands on whichever plate is uppermost there.
  platform::Rect contentRect() const override { return {0, 0, 1024, 768}; }
  void onTap(platform::Event&) { ++taps; }
  void onFrame(platform::Event&) { ++ticks; }
  int taps = 0;
  int ticks = 0;
};

class FadeTest : public ::testing::Test {
 protected:
  // The children end up as below, screen, above at indexes 0, 1 and 2. The tests rely on index 1
  // being the place of the screen and of its snapshot.
  void SetUp() override {
    root = std::make_shared<platform::DisplayObject>("root");
    platform::stage().addChild(root);
    below = std::make_shared<Plate>("below");
    root->addChild(below);
    screen = std::make_shared<Plate>("screen");
    root->addChild(screen);
    root->addChild(std::make_shared<platform::DisplayObject>("above"));
  }
  double offset(const platform::DisplayObject& o) const { return o.colourOffset().r; }
  void expectUniformOffset(const platform::DisplayObject& o, double v, int tick) {
    EXPECT_NEAR(o.colourOffset().r, v, 1e-9) << "tick " << tick;
    EXPECT_NEAR(o.colourOffset().g, v, 1e-9) << "tick " << tick;
    EXPECT_NEAR(o.colourOffset().b, v, 1e-9) << "tick " << tick;
  }

  // Declared first, so the harness is built before the fixture's display pointers and destroyed
  // after them.
  testsupport::Harness h;
  platform::DisplayPtr root;
  std::shared_ptr<Plate> below, screen;
};

TEST_F(FadeTest, OneTickFadeInShowsTheSnapshotThenTheLiveScreen) {
  auto snapshot = Fade::fadeIn(*screen, 1);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(screen->parent(), nullptr);
  EXPECT_EQ(root->childIndex(*snapshot), 1) << "in the screen's place";
  expectUniformOffset(*snapshot, Fade::MINIMUM, 0);

  h.frames(1);
  expectUniformOffset(*snapshot, 0, 1);
  EXPECT_EQ(screen->parent(), nullptr);
  // The screen is still out of the tree at tick 1, although the snapshot already shows its true
  // colours. The swap back comes one tick after the last colour step.
  h.tapAt(500, 400);
  EXPECT_EQ(screen->taps, 0) << "a tap at tick 1 cannot reach the screen";

  h.frames(1);
  EXPECT_EQ(root->childIndex(*screen), 1);
  EXPECT_EQ(snapshot->parent(), nullptr);
  EXPECT_EQ(snapshot->contentSurface(), nullptr) << "pixels released";
  h.tapAt(500, 400);
  EXPECT_EQ(screen->taps, 1);
}

TEST_F(FadeTest, TenTickFadeOutDarkensInEqualStepsAndUncoversWhatIsBeneath) {
  Fade::fadeOut(*screen, 10);
  platform::DisplayObject& snapshot = *root->children()[1];
  EXPECT_EQ(snapshot.className(), "Snapshot");
  expectUniformOffset(snapshot, 0, 0);
  // Ten equal steps of 25.5 end at -255 on tick 10, and the snapshot is removed on tick 11.
  for (int tick = 1; tick <= 10; ++tick) {
    h.frames(1);
    expectUniformOffset(snapshot, -25.5 * tick, tick);
  }
  // Holds a share of the snapshot, so it can still be examined once its parent has let it go.
  auto kept = snapshot.self();
  h.frames(1);
  EXPECT_EQ(kept->parent(), nullptr) << "tick 11: the snapshot is gone";
  EXPECT_EQ(kept->contentSurface(), nullptr);
  EXPECT_EQ(screen->parent(), nullptr) << "the screen stays out";
  EXPECT_EQ(root->numChildren(), 2);
  h.tapAt(500, 400);
  EXPECT_EQ(below->taps, 1) << "what lies beneath shows and answers";
}

// With 4 ticks and a delay of 2, the colour stays at -255 through tick 2 and rises by 63.75 on
// tick 3. The swap keeps its time, 4 + 1 = 5, so the ramp is cut off before it reaches 0.
TEST_F(FadeTest, TheDelayPostponesOnlyTheColourChange) {
  auto snapshot = Fade::fadeIn(*screen, 4, 2);
  h.frames(2);
  expectUniformOffset(*snapshot, -255, 2);
  h.frames(1);
  expectUniformOffset(*snapshot, -255 + 255.0 / 4, 3);
  h.frames(2);
  EXPECT_EQ(screen->parent(), root.get()) << "the end step still comes on tick 5";
}

// The screen's own position and scale must not carry over, because the snapshot is a picture of
// the full 1024 by 768 stage area.
TEST_F(FadeTest, TheSnapshotStandsAtTheOriginAtFullSize) {
  screen->setPosition(30, 40);
  screen->setScale(0.5);
  auto snapshot = Fade::fadeIn(*screen, 1);
  EXPECT_DOUBLE_EQ(snapshot->x(), 0);
  EXPECT_DOUBLE_EQ(snapshot->y(), 0);
  EXPECT_DOUBLE_EQ(snapshot->scaleX(), 1);
  EXPECT_EQ(snapshot->contentRect().w, 1024);
  EXPECT_EQ(snapshot->contentRect().h, 768);
}

// For these three ticks the snapshot has taken the screen's place in the tree, yet the screen must
// still receive every frame tick.
TEST_F(FadeTest, AFadingScreenKeepsRunning) {
  Fade::fadeIn(*screen, 3);
  h.frames(3);
  EXPECT_EQ(screen->ticks, 3);
}

TEST_F(FadeTest, AScreenInNoContainerIsLeftAlone) {
  auto loose = std::make_shared<Plate>("loose");
  platform::LogCapture log;
  EXPECT_EQ(Fade::fadeIn(*loose, 1), nullptr);
  Fade::fadeOut(*loose, 1);
  EXPECT_TRUE(log.contains("no container"));
  // Gives any step scheduled by mistake the time to run and attach the plate somewhere.
  h.frames(3);
  EXPECT_EQ(loose->parent(), nullptr);
}

}  // namespace
