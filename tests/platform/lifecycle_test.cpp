// Leaving the stage: whatever a screen and its parts own ends with it, without
// the screen listing it, unless the screen keeps running off-stage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/timer.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForTest();
    resetStage();
  }
  void TearDown() override {
    resetStage();
    resetForTest();
  }
};

// What a screen's work has done so far.
struct Counts {
  int timerTicks = 0, frames = 0, partFrames = 0, keys = 0, tickCalls = 0, completions = 0;
  bool operator==(const Counts&) const = default;
};

// A screen that starts one of everything the runtime can run for it: a
// repeating timer, a frame handler on itself and one on its part, a stage
// key listener, a delayed tween of its part with a completion, and a call
// booked some ticks ahead. It lists none of them.
class BusyScreen : public DisplayObject {
 public:
  explicit BusyScreen(std::string name = "busy") : DisplayObject(std::move(name)) {}

  void start() {
    part = std::make_shared<DisplayObject>("part");
    addChild(part);
    timer->addEventListener(EventType::TimerTick, this, &BusyScreen::onTimer);
    timer->start();
    addEventListener(EventType::FrameTick, this, &BusyScreen::onFrame);
    part->addEventListener(EventType::FrameTick, this, &BusyScreen::onPartFrame);
    stage().addEventListener(EventType::KeyDown, this, &BusyScreen::onKey);
    TweenOptions opts;
    opts.delaySeconds = 1;
    opts.completionOwner = life();
    opts.onComplete = [this] { ++counts.completions; };
    tweenTo(*part, 2, {{Prop::X, 100}}, ease::linear, opts);
    callAfterTicks(120, life(), [this] { ++counts.tickCalls; });
  }

  // Nothing of the screen is left that could run.
  bool idle() const {
    return !timer->running() && !isTweening(*part) && !hasAnyListener(EventType::FrameTick) &&
           !part->hasAnyListener(EventType::FrameTick);
  }

  void onRemovedFromStage() override { ++removedHooks; }
  void onAddedToStage() override { ++addedHooks; }

  std::function<void(BusyScreen&)> onTimerTick, onFrameTick, onKeyDown;
  TimerPtr timer = makeTimer(100);
  DisplayPtr part;
  Counts counts;
  int removedHooks = 0, addedHooks = 0;

 private:
  void onTimer(Event&) {
    ++counts.timerTicks;
    if (onTimerTick) onTimerTick(*this);
  }
  void onFrame(Event&) {
    ++counts.frames;
    if (onFrameTick) onFrameTick(*this);
  }
  void onPartFrame(Event&) { ++counts.partFrames; }
  void onKey(Event&) {
    ++counts.keys;
    if (onKeyDown) onKeyDown(*this);
  }
};

struct HookCounter : DisplayObject {
  using DisplayObject::DisplayObject;
  void onRemovedFromStage() override { ++removed; }
  int removed = 0;
};

std::shared_ptr<BusyScreen> openBusy() {
  auto screen = std::make_shared<BusyScreen>();
  stage().addChild(screen);
  screen->start();
  return screen;
}

// Runs long enough for every piece of work to have run several times.
Counts runOnAfter(BusyScreen& screen) {
  Counts before = screen.counts;
  runForMs(10000);
  stage().keyDown(kBackKey);
  EXPECT_TRUE(screen.idle());
  return before;
}

// The same, for a screen that was alone on the stage: nothing at all is left.
Counts runOnAfterTheOnlyScreen(BusyScreen& screen) {
  Counts before = runOnAfter(screen);
  EXPECT_EQ(pendingTweenCount(), 0u);
  EXPECT_FALSE(stage().hasAnyListener(EventType::KeyDown));
  return before;
}

// When, in the screen's life, it is taken off the stage.
struct Moment {
  const char* name;
  std::function<void(std::shared_ptr<BusyScreen>&)> remove;
};

void removeSelf(BusyScreen& s) { s.removeFromParent(); }

const Moment kMoments[] = {
    {"AtOnce", [](auto& s) { s->removeFromParent(); }},
    {"WhileTheTweenWaits", [](auto& s) { runTicks(10); s->removeFromParent(); }},
    {"WhileTheTweenRuns", [](auto& s) { runTicks(45); s->removeFromParent(); }},
    {"FromItsOwnTimerHandler",
     [](auto& s) {
       s->onTimerTick = [](BusyScreen& b) { if (b.counts.timerTicks == 3) removeSelf(b); };
       runTicks(30);
     }},
    {"FromItsOwnFrameHandler",
     [](auto& s) {
       s->onFrameTick = [](BusyScreen& b) { if (b.counts.frames == 5) removeSelf(b); };
       runTicks(30);
     }},
    {"FromItsStageKeyListener",
     [](auto& s) {
       s->onKeyDown = removeSelf;
       runTicks(3);
       stage().keyDown(kBackKey);
     }},
    {"WithItsContainer",
     [](auto& s) {
       auto container = std::make_shared<DisplayObject>("container");
       stage().addChild(container);
       container->addChild(s);
       runTicks(12);
       container->removeFromParent();
     }},
    {"MovedUnderAnObjectOffTheStage",
     [](auto& s) {
       runTicks(12);
       auto offStage = std::make_shared<DisplayObject>("offStage");
       offStage->addChild(s);
     }},
};

class RemovedAtAnyMoment : public LifecycleTest, public ::testing::WithParamInterface<Moment> {};

}  // namespace

TEST_P(RemovedAtAnyMoment, LeavesNothingRunning) {
  auto screen = openBusy();
  GetParam().remove(screen);
  ASSERT_FALSE(screen->onStage());
  Counts atRemoval = runOnAfterTheOnlyScreen(*screen);
  EXPECT_EQ(screen->counts, atRemoval) << "nothing of the screen ran after it left";
  EXPECT_EQ(screen->counts.completions, 0);
  EXPECT_EQ(screen->removedHooks, 1);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, RemovedAtAnyMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AScreenOnTheStageRunsEverythingItStarted) {
  auto screen = openBusy();
  runForMs(5000);
  stage().keyDown(kBackKey);
  EXPECT_GT(screen->counts.timerTicks, 0);
  EXPECT_GT(screen->counts.frames, 0);
  EXPECT_GT(screen->counts.partFrames, 0);
  EXPECT_EQ(screen->counts.keys, 1);
  EXPECT_EQ(screen->counts.tickCalls, 1);
  EXPECT_EQ(screen->counts.completions, 1);
  EXPECT_EQ(screen->removedHooks, 0);
}

TEST_F(LifecycleTest, ACallDueInTheTickOfTheRemovalDoesNotRunAfterIt) {
  auto screen = std::make_shared<BusyScreen>();
  stage().addChild(screen);
  int late = 0;
  callAfterTicks(3, {}, [&] { screen->removeFromParent(); });
  callAfterTicks(3, screen->life(), [&] { ++late; });
  runTicks(5);
  EXPECT_EQ(late, 0);
}

TEST_F(LifecycleTest, TheHookRunsOnceForTheObjectAndEachObjectOfItsSubtree) {
  auto screen = std::make_shared<HookCounter>("screen");
  auto panel = std::make_shared<HookCounter>("panel");
  auto button = std::make_shared<HookCounter>("button");
  panel->addChild(button);
  screen->addChild(panel);
  stage().addChild(screen);
  screen->removeFromParent();
  EXPECT_EQ(screen->removed, 1);
  EXPECT_EQ(panel->removed, 1);
  EXPECT_EQ(button->removed, 1);
  // Taking a part out of an object that is off the stage is no departure.
  panel->removeFromParent();
  EXPECT_EQ(panel->removed, 1);
}

TEST_F(LifecycleTest, MovingOnTheStageIsNoDeparture) {
  auto screen = openBusy();
  auto other = std::make_shared<DisplayObject>("other");
  stage().addChild(other);
  runTicks(5);
  other->addChild(screen);   // to another parent on the stage
  stage().addChild(other);   // to the top of the same parent
  runForMs(5000);
  EXPECT_EQ(screen->removedHooks, 0);
  EXPECT_EQ(screen->counts.completions, 1);
  EXPECT_GT(screen->counts.frames, 140);
}

TEST_F(LifecycleTest, AnObjectPutBackOnTheStageIsToldAndStartsAgainItself) {
  auto screen = openBusy();
  EXPECT_EQ(screen->addedHooks, 1);
  screen->removeFromParent();
  stage().addChild(screen);
  EXPECT_EQ(screen->addedHooks, 2);
  EXPECT_FALSE(screen->timer->running()) << "what ended stays ended";
  screen->start();
  runForMs(5000);
  EXPECT_EQ(screen->counts.completions, 1);
}

// A quiz that the player closes while a hero is still being guessed pays at
// its time-out all the same: it keeps running off-stage, its parts with it.
TEST_F(LifecycleTest, AScreenThatKeepsRunningOffStageKeepsEverything) {
  auto quiz = openBusy();
  quiz->setKeepRunningOffStage(true);
  runTicks(10);
  quiz->removeFromParent();
  const Counts atClose = quiz->counts;
  runForMs(5000);
  stage().keyDown(kBackKey);
  EXPECT_EQ(quiz->removedHooks, 1) << "it is still told that it left";
  EXPECT_GT(quiz->counts.timerTicks, atClose.timerTicks);
  EXPECT_GT(quiz->counts.frames, atClose.frames);
  EXPECT_GT(quiz->counts.partFrames, atClose.partFrames);
  EXPECT_EQ(quiz->counts.keys, 1);
  EXPECT_EQ(quiz->counts.tickCalls, 1);
  EXPECT_EQ(quiz->counts.completions, 1);
}

// A quiz counts down while a hero is being played and pays at the time-out;
// closed in the middle it runs on out of sight until its clock has run out.
class CountdownQuiz : public DisplayObject {
 public:
  explicit CountdownQuiz(int* gold) : DisplayObject("quiz"), gold_(gold) {
    clock->addEventListener(EventType::TimerTick, this, &CountdownQuiz::onSecond);
  }
  void playHero() {
    setKeepRunningOffStage(true);
    clock->start();
  }
  void onRemovedFromStage() override { ++closes; }
  TimerPtr clock = makeTimer(1000);
  int secondsLeft = 3;
  int closes = 0;

 private:
  void onSecond(Event&) {
    if (--secondsLeft > 0) return;
    clock->stop();
    *gold_ += 100;
    setKeepRunningOffStage(false);
  }
  int* gold_;
};

TEST_F(LifecycleTest, AQuizClosedMidHeroPaysAtItsTimeOutAndIsThenLetGo) {
  int gold = 0;
  auto quiz = std::make_shared<CountdownQuiz>(&gold);
  stage().addChild(quiz);
  quiz->playHero();
  runForMs(1000);
  quiz->removeFromParent();
  std::weak_ptr<CountdownQuiz> closed = quiz;
  quiz.reset();
  ASSERT_FALSE(closed.expired()) << "the runtime holds a closed quiz that still counts";
  EXPECT_EQ(closed.lock()->closes, 1);
  runForMs(1500);
  EXPECT_EQ(gold, 0);
  runForMs(1000);
  EXPECT_EQ(gold, 100) << "paid at the time-out, out of sight";
  EXPECT_TRUE(closed.expired()) << "let go once it stopped keeping";
  runForMs(5000);
  EXPECT_EQ(gold, 100);
}

TEST_F(LifecycleTest, AQuizClosedWhenNoHeroIsPlayedDoesNothingMore) {
  int gold = 0;
  auto quiz = std::make_shared<CountdownQuiz>(&gold);
  stage().addChild(quiz);
  quiz->clock->start();  // counting, but not asking to keep running
  quiz->removeFromParent();
  runForMs(5000);
  EXPECT_EQ(gold, 0);
  EXPECT_FALSE(quiz->clock->running());
}

TEST_F(LifecycleTest, AKeptScreenPutBackOnTheStageIsNoLongerHeld) {
  int gold = 0;
  auto quiz = std::make_shared<CountdownQuiz>(&gold);
  stage().addChild(quiz);
  quiz->playHero();
  quiz->removeFromParent();
  stage().addChild(quiz);
  std::weak_ptr<CountdownQuiz> shown = quiz;
  quiz->removeFromParent();
  quiz->setKeepRunningOffStage(false);  // ends its clock now
  EXPECT_FALSE(quiz->clock->running());
  quiz.reset();
  EXPECT_TRUE(shown.expired());
}

TEST_F(LifecycleTest, APartThatKeepsRunningKeepsOnlyItsOwnWhenTheScreenCloses) {
  auto screen = openBusy();
  auto clock = std::make_shared<BusyScreen>("clock");
  clock->setKeepRunningOffStage(true);
  screen->addChild(clock);
  clock->start();
  screen->removeFromParent();
  Counts screenAtClose = runOnAfter(*screen);
  EXPECT_EQ(screen->counts, screenAtClose);
  EXPECT_GT(clock->counts.timerTicks, 50);
  EXPECT_EQ(clock->counts.completions, 1);
}

// The league hub stays on the stage under the screens it opens, and its
// per-frame handler runs while they cover it; closing one of them ends only
// what that screen owns.
TEST_F(LifecycleTest, ACoveredScreenRunsOnWhenTheScreenOverItCloses) {
  auto hub = openBusy();
  auto battle = std::make_shared<BusyScreen>("battle");
  hub->addChild(battle);
  battle->start();
  runTicks(20);
  battle->removeFromParent();
  const Counts hubAtClose = hub->counts;
  Counts battleAtClose = runOnAfter(*battle);
  EXPECT_EQ(battle->counts, battleAtClose);
  EXPECT_EQ(hub->removedHooks, 0);
  EXPECT_GE(hub->counts.frames, hubAtClose.frames + 300);
  EXPECT_GT(hub->counts.timerTicks, hubAtClose.timerTicks);
  EXPECT_EQ(hub->counts.keys, 1);
  EXPECT_EQ(hub->counts.completions, 1);
}

TEST_F(LifecycleTest, ATimerThatAnotherOwnerListensToKeepsRunningForIt) {
  auto screen = openBusy();
  auto watcher = std::make_shared<BusyScreen>("watcher");
  stage().addChild(watcher);
  int watched = 0;
  ListenerHandle watch = screen->timer->listen(EventType::TimerTick, *watcher, [&](Event&) { ++watched; });
  screen->removeFromParent();
  runForMs(1000);
  EXPECT_TRUE(screen->timer->running());
  EXPECT_EQ(watched, 10);
  EXPECT_EQ(screen->counts.timerTicks, 0);
}

TEST_F(LifecycleTest, AHeldOutScreenStaysOnTheStageAndLeavesWithItsStandIn) {
  auto screen = openBusy();
  auto picture = std::make_shared<DisplayObject>("picture");
  stage().holdOutChild(*screen, picture);
  EXPECT_EQ(screen->parent(), nullptr);
  EXPECT_TRUE(screen->onStage());
  runTicks(30);
  EXPECT_EQ(screen->removedHooks, 0);
  EXPECT_EQ(screen->counts.frames, 30);

  ASSERT_TRUE(stage().putBackHeld(*picture));
  EXPECT_EQ(screen->parent(), &stage());
  EXPECT_EQ(picture->parent(), nullptr);
  EXPECT_EQ(screen->removedHooks, 0);
  EXPECT_EQ(screen->addedHooks, 1);

  stage().holdOutChild(*screen, picture);
  picture->removeFromParent();
  EXPECT_EQ(screen->removedHooks, 1);
  Counts atRemoval = runOnAfter(*screen);
  EXPECT_EQ(screen->counts, atRemoval);
  EXPECT_FALSE(stage().putBackHeld(*picture)) << "the stand-in holds nothing any more";
}

TEST_F(LifecycleTest, ResettingTheStageEndsWhatItsScreensOwn) {
  auto screen = openBusy();
  resetStage();
  Counts atReset = runOnAfter(*screen);
  EXPECT_EQ(screen->counts, atReset);
}

TEST_F(LifecycleTest, SelfSharesTheOwnersCount) {
  auto screen = std::make_shared<DisplayObject>("screen");
  DisplayPtr again = screen->self();
  EXPECT_EQ(again.get(), screen.get());
  EXPECT_EQ(screen.use_count(), 2);
  DisplayObject unowned("unowned");
  EXPECT_EQ(unowned.self(), nullptr);
}
