/*
 * Checks when timers fire, in what order, and what silences them. Journal listens to the timers it
 * makes and writes one line per event with the timer's name and the current tick, so a test
 * compares a list of lines with the expected one. At 30 ticks a second 100 ms is 3 ticks and 1000
 * ms is 30, from which the expected tick numbers follow. A handler can step in during a frame
 * through onTickOf.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/log.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "platform/time/runtime_fixture.h"

using namespace platform;

namespace {

// Listens to named timers and writes "name:tick@frame" / "name:complete@frame".
struct Journal : Object {
  std::vector<std::string> lines;
  // Keyed by the timer's address and without ownership, so an entry here does not keep a dropped
  // timer alive.
  std::map<const EventDispatcher*, std::string> names;
  // Runs after the line has been written, and may be left empty. Tests set it to stop or drop a
  // timer while the frame is still being worked through.
  std::function<void(const std::string&)> onTickOf;

  // The caller must hold the returned pointer for as long as the timer should run; the journal
  // keeps only its address.
  TimerPtr timer(const std::string& name, double delayMs, int repeat = 0) {
    auto t = makeTimer(delayMs, repeat);
    names[t.get()] = name;
    t->addEventListener(EventType::TimerTick, this, &Journal::tick);
    t->addEventListener(EventType::TimerComplete, this, &Journal::complete);
    return t;
  }
  void note(const Event& e, const char* what) {
    lines.push_back(names[e.source] + ":" + what + "@" + std::to_string(platform::clock().tickCount()));
  }
  void tick(Event& e) {
    note(e, "tick");
    if (onTickOf) onTickOf(names[e.source]);
  }
  void complete(Event& e) { note(e, "complete"); }
};

using Lines = std::vector<std::string>;

}  // namespace

class TimerTest : public RuntimeTest {
 protected:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// A 90 ms timer cannot fire before tick 3 either, as tick 2 is at 66.7 ms. Within that frame the
// earlier due time wins over the earlier start, and late precedes tie only because it was started
// first.
TEST_F(TimerTest, DueTimersFireInDueOrderTiesInStartOrder) {
  auto late = journal->timer("late", 100);
  auto early = journal->timer("early", 90);
  auto tie = journal->timer("tie", 100);
  late->start();
  early->start();
  tie->start();
  runTicks(3);  // 100 ms: all three are due in the same frame
  EXPECT_EQ(journal->lines, (Lines{"early:tick@3", "late:tick@3", "tie:tick@3"}));
}

TEST_F(TimerTest, RepeatCountTicksThenCompletesAndStops) {
  auto t = journal->timer("t", 1000, 3);
  t->start();
  runForMs(5000);
  // Completion comes in the same frame as the last tick and after it.
  EXPECT_EQ(journal->lines, (Lines{"t:tick@30", "t:tick@60", "t:tick@90", "t:complete@90"}));
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 3);
}

TEST_F(TimerTest, DueTimesDoNotDriftWhenStartedBetweenWholeMilliseconds) {
  runTicks(2);  // 66.66… ms: start + delay is not exactly a tick's time in floating point
  auto t = journal->timer("t", 100);
  t->start();
  runForMs(300);
  EXPECT_EQ(journal->lines, (Lines{"t:tick@5", "t:tick@8", "t:tick@11"}));
}

// 10 ticks last 333 ms, room for 33 delays of 10 ms, but the missed ones are not made up within a
// frame.
TEST_F(TimerTest, DelayShorterThanAFrameFiresOncePerFrame) {
  auto t = journal->timer("t", 10);
  t->start();
  runTicks(10);
  EXPECT_EQ(t->currentCount(), 10);
}

TEST_F(TimerTest, StopKeepsTheCountResetClearsItAndARestartCountsFromNow) {
  auto t = journal->timer("t", 1000);
  t->start();
  runForMs(1500);
  t->stop();
  runForMs(3000);
  EXPECT_EQ(t->currentCount(), 1);
  t->reset();
  EXPECT_EQ(t->currentCount(), 0);
  // 1500 ms and 3000 ms make 45 + 90 = 135 ticks. The new run is due 30 ticks later, at 165, with
  // nothing carried over from the half delay left at the stop.
  t->start();  // at tick 135
  runForMs(1000);
  EXPECT_EQ(journal->lines, (Lines{"t:tick@30", "t:tick@165"}));
}

TEST_F(TimerTest, SetDelayWhileRunningCountsTheNewDelayFromNow) {
  auto t = journal->timer("t", 1000);
  t->start();
  runTicks(15);
  // 200 ms is 6 ticks, counted from tick 15. The old due time at tick 30 no longer holds.
  t->setDelay(200);  // due at tick 21
  runTicks(6);
  EXPECT_EQ(journal->lines, (Lines{"t:tick@21"}));
}

TEST_F(TimerTest, TimerStoppedByAnEarlierHandlerInTheSameFrameNeverFires) {
  auto first = journal->timer("first", 100);
  auto second = journal->timer("second", 100);
  journal->onTickOf = [&](const std::string& name) {
    if (name == "first") second->stop();
  };
  first->start();
  second->start();
  runForMs(1000);
  // rfind with position 0 returns 0 only if the line begins with the prefix.
  for (const auto& line : journal->lines) EXPECT_EQ(line.rfind("first:", 0), 0u) << line;
  EXPECT_EQ(second->currentCount(), 0);
}

TEST_F(TimerTest, TimerDroppedByItsOwnerNeverFires) {
  auto dropped = journal->timer("dropped", 100);
  auto other = journal->timer("other", 100);
  // Started first so that its handler runs before dropped is reached in the same frame.
  other->start();
  dropped->start();
  journal->onTickOf = [&](const std::string&) { dropped.reset(); };  // dropped in the same frame
  runTicks(3);
  EXPECT_EQ(journal->lines, (Lines{"other:tick@3"}));
  runForMs(500);
  // One line from tick 3 and five more from the next 15 ticks, at 6, 9, 12, 15 and 18.
  EXPECT_EQ(journal->lines.size(), 6u);
}

TEST_F(TimerTest, HandlerOfADestroyedOwnerNeverRuns) {
  struct Counter : Object {
    int hits = 0;
    void onTick(Event&) { ++hits; }
  };
  auto owner = std::make_shared<Counter>();
  std::weak_ptr<Counter> watch = owner;
  auto t = makeTimer(100);
  t->addEventListener(EventType::TimerTick, owner.get(), &Counter::onTick);
  t->start();
  runForMs(100);
  EXPECT_EQ(owner->hits, 1);
  owner.reset();
  // Shows that listening does not keep the owner alive: the test held the last strong reference.
  EXPECT_TRUE(watch.expired());
  runForMs(400);  // would crash or count on a destroyed owner
  // The timer itself goes on counting without its listener: 1 tick in the first 100 ms and 4 in
  // the next 400.
  EXPECT_EQ(t->currentCount(), 5);
}

TEST_F(TimerTest, TimersOfAnEarlierTestNeverFireAfterAReset) {
  auto t = journal->timer("t", 100);
  t->start();
  resetForTest();
  EXPECT_FALSE(t->running());
  runForMs(500);
  EXPECT_TRUE(journal->lines.empty());
  // The reset stopped the timer but left the object and its listeners usable. 500 ms brought the
  // clock to tick 15, and 3 more ticks give 18.
  t->start();  // at tick 15
  runForMs(100);
  EXPECT_EQ(journal->lines, (Lines{"t:tick@18"}));
}

TEST_F(TimerTest, ImpossibleDelayIsReportedAndTakenAsZero) {
  LogCapture log;
  Timer t(-5);
  EXPECT_EQ(t.delay(), 0.0);
  EXPECT_TRUE(log.contains("delay"));
}
