/*
 * Pins the order of work inside one tick: a timer, a tween's end, a delayed call and a frame
 * listener all fall due on the third tick, and each notes its name in one shared list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/time/clock.h"
#include "platform/time/frame_scheduler.h"
#include "platform/time/runtime_fixture.h"
#include "platform/time/timer.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

struct Screen : DisplayObject {
  std::vector<std::string> steps;
  void note(const std::string& what) {
    // Frame listeners run on earlier ticks too; keeping only the third leaves one entry for each
    // kind of work.
    if (platform::clock().tickCount() == 3) steps.push_back(what);
  }
  void onTimer(Event&) { note("timer"); }
  void onFrame(Event&) { note("frame"); }
};

}  // namespace

using RuntimeTickTest = RuntimeTest;

TEST_F(RuntimeTickTest, OneTickRunsTimersThenTweensThenTickCallsThenFrameHandlers) {
  auto screen = std::make_shared<Screen>();
  screen->addEventListener(EventType::FrameTick, screen.get(), &Screen::onFrame);
  auto timer = makeTimer(100);
  timer->addEventListener(EventType::TimerTick, screen.get(), &Screen::onTimer);
  timer->start();
  // Its 0.1 s match the timer's 100 ms, so both come due on the same tick.
  tweenTo(*screen, 0.1, {{Prop::X, 1}}, ease::linear, {.onComplete = [&] { screen->note("tween"); }});
  callAfterTicks(3, {}, [&] { screen->note("call"); });
  runTicks(3);
  EXPECT_EQ(screen->steps, (std::vector<std::string>{"timer", "tween", "call", "frame"}));
}
