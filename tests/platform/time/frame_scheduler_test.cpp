/*
 * Checks on which tick a call booked with callAfterTicks runs, in what order, and when it is
 * skipped. The book helper adds "name@tick" to ran, so one list comparison covers both order and
 * timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/runtime_fixture.h"

using namespace platform;

class FrameSchedulerTest : public RuntimeTest {
 protected:
  std::vector<std::string> ran;
  // Books a call that notes its name and the tick it ran on.
  void book(int n, const std::string& name, std::weak_ptr<const void> life = {}) {
    callAfterTicks(n, std::move(life),
                   [this, name] { ran.push_back(name + "@" + std::to_string(platform::clock().tickCount())); });
  }
};

TEST_F(FrameSchedulerTest, CallRunsOnTheNthTickCountingTheCallAsTickZero) {
  runTicks(4);  // the call is made at tick 4
  for (int n : {1, 2, 11}) book(n, "n" + std::to_string(n));
  book(0, "n0");  // never inside the call itself: on the next tick
  EXPECT_TRUE(ran.empty());
  runTicks(15);
  // n1 and n0 both fall on tick 5 and run in the order they were booked, so n1 comes first.
  EXPECT_EQ(ran, (std::vector<std::string>{"n1@5", "n0@5", "n2@6", "n11@15"}));
}

TEST_F(FrameSchedulerTest, CallBookedByACallCountsFromItsOwnTick) {
  // The outer call runs on tick 2 and books 3 ticks from there, which gives 5.
  callAfterTicks(2, {}, [this] { book(3, "inner"); });
  runTicks(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"inner@5"}));
}

TEST_F(FrameSchedulerTest, CallIsSkippedOnceItsLifeHasExpired) {
  auto stays = std::make_shared<int>(0);
  auto dies = std::make_shared<int>(0);
  std::weak_ptr<const void> goneAtBooking;
  {
    auto brief = std::make_shared<int>(0);
    goneAtBooking = brief;
  }
  book(2, "stays", stays);
  book(2, "dies", dies);
  book(1, "goneAtBooking", goneAtBooking);
  // No life is passed, so the call is unconditional. An empty weak_ptr also reports expired(),
  // just as goneAtBooking does, yet this call must run and that one must not.
  book(2, "noLife");
  runTick();
  dies.reset();
  runTicks(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"stays@2", "noLife@2"}));
}
