/*
 * Checks property tweens on display objects: the values they pass through, who wins when two want
 * the same property, and what ends them early. Tests start tweens with tweenTo or through a
 * TweenSequence, move the clock on by ticks, and read the object's properties. Completions land in
 * done as "name@tick", so one comparison shows which tweens completed, when, and in what order.
 * Unless a test changes the rate, one second is 30 ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/log.h"
#include "platform/time/clock.h"
#include "platform/time/runtime_fixture.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_sequence.h"

using namespace platform;

namespace {

// Something with a picture, so that it has bounds.
struct Card : DisplayObject {
  explicit Card(std::string n) : DisplayObject(std::move(n)) {}
  // The fixed size makes centres easy to work out: at scale 1 the centre lies 90 right of and 60
  // below the position.
  Rect contentRect() const override { return {0, 0, 180, 120}; }
};

constexpr double kOut = -1571, kIn = -181;  // where a panel rests out of view and in view

}  // namespace

class TweenTest : public RuntimeTest {
 protected:
  std::shared_ptr<Card> panel = std::make_shared<Card>("panel");
  std::vector<std::string> done;  // completions, "name@tick"

  // The name is captured by value because the callback runs long after the argument has gone. The
  // tick is read when the callback runs, not here.
  std::function<void()> noteDone(const std::string& name) {
    return [this, name] { done.push_back(name + "@" + std::to_string(platform::clock().tickCount())); };
  }
  TweenPtr slide(double toX, const std::string& name) {
    return tweenTo(*panel, 1, {{Prop::X, toX}}, ease::elasticOut, {.onComplete = noteDone(name)});
  }
};

TEST_F(TweenTest, ElasticSlideFollowsTheCurveAndEndsExactly) {
  platform::clock().setFrameRate(20);  // 50 ms ticks: the sample points fall on ticks
  panel->setPosition(kOut, 25);
  slide(kIn, "in");
  // Turns a curve value into a position on the way of 1390 from kOut to kIn. The first sample,
  // 1.354, lies past the target, at about x = 310.
  auto at = [](double p) { return kOut + (kIn - kOut) * p; };
  runTicks(3);  // 0.15 s
  EXPECT_NEAR(panel->x(), at(1.3535533905932737), 1e-9);
  runTicks(3);  // 0.3 s
  EXPECT_NEAR(panel->x(), at(0.875), 1e-9);
  runTicks(4);  // 0.5 s
  EXPECT_NEAR(panel->x(), at(1.015625), 1e-9);
  // Tick 19 of 20: the curve has not yet settled exactly on the target, and completion must not
  // come early.
  runTicks(9);
  EXPECT_NE(panel->x(), kIn);
  EXPECT_TRUE(done.empty());
  runTick();  // 1 s
  EXPECT_EQ(panel->x(), kIn);
  EXPECT_EQ(panel->y(), 25.0);
  EXPECT_EQ(done, (std::vector<std::string>{"in@20"}));
}

TEST_F(TweenTest, LaterSlideTakesOverAndTheEarlierCompletionNeverRuns) {
  for (double first : {kIn, kOut}) {
    // Puts the tick count back to 0, so that both directions can expect the same completion tick.
    resetForTest();
    done.clear();
    double second = first == kIn ? kOut : kIn;
    panel->setX(first == kIn ? kOut : kIn);
    auto earlier = slide(first, "earlier");
    runTicks(15);  // half-way
    slide(second, "later");
    runForMs(2000);
    EXPECT_EQ(panel->x(), second);
    // The later slide starts at tick 15 and takes its full 30 ticks, wherever the earlier one had
    // got to.
    EXPECT_EQ(done, (std::vector<std::string>{"later@45"}));
    // Ended marks a tween that stopped without completing; Completed is a separate state.
    EXPECT_EQ(earlier->state(), Tween::State::Ended);
  }
}

TEST_F(TweenTest, TakeoverOfSomePropertiesLeavesTheRestRunning) {
  auto both = tweenTo(*panel, 1, {{Prop::X, 100}, {Prop::Alpha, 0.5}}, ease::linear, {.onComplete = noteDone("both")});
  runTicks(15);
  tweenTo(*panel, 1, {{Prop::X, -50}}, ease::linear, {.onComplete = noteDone("x")});
  EXPECT_FALSE(both->animates(Prop::X));
  EXPECT_TRUE(both->animates(Prop::Alpha));
  runForMs(2000);
  EXPECT_EQ(panel->x(), -50.0);
  EXPECT_EQ(panel->alpha(), 0.5);
  // The first tween lost X but still has Alpha, so it completes on its own schedule at tick 30.
  // The second runs from tick 15 to 45.
  EXPECT_EQ(done, (std::vector<std::string>{"both@30", "x@45"}));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValuesWhenItStarts) {
  tweenTo(*panel, 1, {{Prop::X, 100}}, ease::linear, {.delaySeconds = 0.5, .onComplete = noteDone("t")});
  panel->setX(50);  // after the call, before the start
  runTicks(15);     // the delay has just passed: started, not yet moved
  EXPECT_EQ(panel->x(), 50.0);
  EXPECT_TRUE(isTweening(*panel));
  runTicks(15);
  // Half-way from the 50 read at the start to 100. A start value read at the call would have been
  // 0 and given 50 here.
  EXPECT_DOUBLE_EQ(panel->x(), 75.0);
  runTicks(15);
  EXPECT_EQ(panel->x(), 100.0);
  EXPECT_EQ(done, (std::vector<std::string>{"t@45"}));
}

TEST_F(TweenTest, GrowthAboutTheCentreKeepsTheCentreOfTheBoundsInPlace) {
  panel->setPosition(750, 280);
  panel->setScale(0.1);
  // Taken before the tween starts. At scale 0.1 the bounds are 18 by 12, so the centre is (759,
  // 286).
  Point centre = panel->bounds().centre();
  tweenTo(*panel, 1, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, ease::elasticOut, {.aboutCentre = true});
  // Checked on each tick because elasticOut overshoots: the scale passes 1 on the way, and the
  // position has to make up for that too.
  for (int tick = 1; tick <= 30; ++tick) {
    runTick();
    Point now = panel->bounds().centre();
    ASSERT_NEAR(now.x, centre.x, 1e-9) << "tick " << tick;
    ASSERT_NEAR(now.y, centre.y, 1e-9) << "tick " << tick;
  }
  EXPECT_EQ(panel->scaleX(), 1.0);
  // With the centre still at 759, the position at full size is 759 - 90 = 669; likewise y is 286 -
  // 60 = 226.
  EXPECT_DOUBLE_EQ(panel->x(), centre.x - 90);
  EXPECT_DOUBLE_EQ(panel->y(), centre.y - 60);
}

TEST_F(TweenTest, SkillCardGrowsThenFliesAfterItsDelayAndArrivesOnTime) {
  auto& card = *panel;
  card.setPosition(750, 280);
  card.setScale(0.1);
  tweenTo(card, 1, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, ease::elasticOut, {.aboutCentre = true});
  // Shares ScaleX and ScaleY with the growth tween. The takeover happens when the delay is over
  // and not at the call, otherwise the card would not reach full size first.
  tweenTo(card, 1, {{Prop::X, 480}, {Prop::Y, 80}, {Prop::ScaleX, 0.3}, {Prop::ScaleY, 0.3}, {Prop::Alpha, 0.5}},
          ease::elasticOut, {.delaySeconds = 3, .onComplete = noteDone("landed")});
  runTicks(90);  // 3 s: grown, about to fly
  EXPECT_EQ(card.scaleX(), 1.0);
  EXPECT_EQ(card.alpha(), 1.0);
  runTicks(29);
  EXPECT_TRUE(done.empty());
  runTick();  // 4 s after the call
  // 3 s of delay and 1 s of flight are 90 + 30 ticks.
  EXPECT_EQ(done, (std::vector<std::string>{"landed@120"}));
  EXPECT_EQ(card.x(), 480.0);
  EXPECT_EQ(card.y(), 80.0);
  EXPECT_EQ(card.scaleY(), 0.3);
  EXPECT_EQ(card.alpha(), 0.5);
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedWithoutCompletion) {
  auto t = tweenTo(*panel, 1, {{Prop::X, 100}}, ease::elasticOut, {.onComplete = noteDone("t")});
  runTicks(10);
  // The fixture holds the only strong reference, so this destroys the card in the middle of its
  // tween. The tween must not have kept it alive.
  panel.reset();
  runForMs(2000);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(t->state(), Tween::State::Ended);
  EXPECT_EQ(t->target(), nullptr);
  EXPECT_EQ(pendingTweenCount(), 0u);
}

TEST_F(TweenTest, CompletionIsSkippedWhenItsOwnerHasGoneAndTheEventStillGoesOut) {
  struct Owner : Object {
    int events = 0;
    void onTweenComplete(Event&) { ++events; }
  };
  auto listener = std::make_shared<Owner>();
  auto gone = std::make_shared<Owner>();
  // The completion owner guards only the onComplete callback. The tween still reaches its end
  // value, and listeners on the tween hear of the end through their own lifetime.
  auto t = tweenTo(*panel, 0.5, {{Prop::Y, 10}}, ease::linear,
                   {.onComplete = noteDone("t"), .completionOwner = gone->life()});
  t->addEventListener(EventType::TweenComplete, listener.get(), &Owner::onTweenComplete);
  gone.reset();
  runForMs(1000);
  EXPECT_EQ(panel->y(), 10.0);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(listener->events, 1);
}

TEST_F(TweenTest, KillTweensOfStopsWhereItStandsWithoutCompletion) {
  tweenTo(*panel, 1, {{Prop::X, 300}}, ease::linear, {.onComplete = noteDone("a")});
  tweenTo(*panel, 1, {{Prop::Y, 300}}, ease::linear, {.delaySeconds = 2, .onComplete = noteDone("b")});
  runTicks(15);
  killTweensOf(*panel);
  EXPECT_FALSE(isTweening(*panel));
  runForMs(4000);
  // Half of 300 after 15 of 30 ticks: killing neither jumps to the end nor goes back. The second
  // tween was still waiting, so Y has not moved.
  EXPECT_DOUBLE_EQ(panel->x(), 150.0);
  EXPECT_EQ(panel->y(), 0.0);
  EXPECT_TRUE(done.empty());
}

TEST_F(TweenTest, KillTweensWithinEndsTheTweensOfAWholeTreeAndNoOthers) {
  auto screen = std::make_shared<Card>("screen");
  auto box = std::make_shared<Card>("box");
  auto button = std::make_shared<Card>("button");
  box->addChild(button);
  screen->addChild(box);
  auto outside = std::make_shared<Card>("outside");
  for (Card* c : {screen.get(), box.get(), button.get(), outside.get()})
    tweenTo(*c, 1, {{Prop::X, 100}}, ease::linear, {.onComplete = noteDone(c->name())});
  tweenTo(*button, 1, {{Prop::Y, 50}}, ease::linear, {.delaySeconds = 0.5});
  runTicks(15);
  // Called on the middle of the tree: box and its child button are stopped, while the parent
  // screen and the unrelated outside go on to completion.
  killTweensWithin(*box);
  runTicks(30);
  EXPECT_EQ(done, (std::vector<std::string>{"screen@30", "outside@30"}));
  EXPECT_DOUBLE_EQ(button->x(), 50);
  EXPECT_DOUBLE_EQ(button->y(), 0) << "the delayed tween never started";
}

TEST_F(TweenTest, SequencePlaysOneAfterAnotherWithExactTiming) {
  std::vector<std::shared_ptr<Card>> cards;
  TweenSequence pops;
  for (const char* name : {"a1", "a2", "a3"}) {
    auto c = std::make_shared<Card>(name);
    c->setScale(0.05);
    cards.push_back(c);
    TweenOptions opts{.onComplete = noteDone(name), .aboutCentre = true};
    // A delay inside a sequence counts from the end of the tween before it, not from the append.
    if (cards.size() == 3) opts.delaySeconds = 0.2;
    pops.append(*c, 0.5, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, ease::elasticOut, opts);
  }
  runTicks(15);
  EXPECT_EQ(cards[0]->scaleX(), 1.0);
  EXPECT_EQ(cards[1]->scaleX(), 0.05);  // waits its turn
  EXPECT_TRUE(pops.playing());
  runForMs(2000);
  // 0.5 s is 15 ticks. The third starts its 0.2 s delay at tick 30, begins to move at 36 and ends
  // at 51.
  EXPECT_EQ(done, (std::vector<std::string>{"a1@15", "a2@30", "a3@51"}));
  EXPECT_FALSE(pops.playing());
  // Appending after the end starts at once.
  pops.append(*cards[0], 0.5, {{Prop::Alpha, 0}}, ease::linear, {.onComplete = noteDone("late")});
  runTicks(15);
  EXPECT_EQ(done.back(), "late@" + std::to_string(platform::clock().tickCount()));
}

TEST_F(TweenTest, KillingAWaitingTweenOfASequenceLetsTheRestGoOn) {
  auto a = std::make_shared<Card>("a"), b = std::make_shared<Card>("b"), c = std::make_shared<Card>("c");
  TweenSequence seq;
  for (auto* card : {a.get(), b.get(), c.get()})
    seq.append(*card, 0.5, {{Prop::X, 10}}, ease::linear, {.onComplete = noteDone(card->name())});
  runTicks(5);
  killTweensOf(*b);
  runForMs(2000);
  // With b gone, c follows a directly and ends at 15 + 15 = 30. Had the gap been kept, it would be
  // 45.
  EXPECT_EQ(done, (std::vector<std::string>{"a@15", "c@30"}));
  EXPECT_EQ(b->x(), 0.0);
}

TEST_F(TweenTest, ImpossibleTimesAndValuesAreReportedAndMadeSafe) {
  LogCapture log;
  double nan = std::numeric_limits<double>::quiet_NaN();
  // The NaN duration and the negative delay are taken as zero, so X arrives on the first tick. The
  // NaN target costs only Y its place; X is still tweened and the completion still runs.
  tweenTo(*panel, nan, {{Prop::X, 5}, {Prop::Y, nan}}, ease::linear, {.delaySeconds = -1, .onComplete = noteDone("t")});
  runTick();
  EXPECT_EQ(panel->x(), 5.0);
  EXPECT_EQ(panel->y(), 0.0);
  EXPECT_EQ(done, (std::vector<std::string>{"t@1"}));
  EXPECT_TRUE(log.contains("duration"));
  EXPECT_TRUE(log.contains("delay"));
  EXPECT_TRUE(log.contains("left out"));
}
