// Lambda listeners live as long as their handles.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/display/display_object.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

Event event(EventType type) {
  Event e;
  e.type = type;
  return e;
}

void tapOn(EventDispatcher& d) {
  Event e = event(EventType::Tap);
  d.dispatchEvent(e);
}

}  // namespace

TEST(ListenerHandle, ALambdaListenerEndsWithItsHandle) {
  auto button = std::make_shared<DisplayObject>("button");
  int taps = 0;
  {
    // The handle ends with the inner block and detaches the lambda, so the tap after the block is
    // not counted.
    ListenerHandle handle = button->listen(EventType::Tap, [&](Event&) { ++taps; });
    EXPECT_TRUE(handle.active());
    tapOn(*button);
  }
  tapOn(*button);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(button->hasAnyListener(EventType::Tap));
}

TEST(ListenerHandle, EachLambdaIsItsOwnListenerInAttachOrder) {
  auto button = std::make_shared<DisplayObject>("button");
  std::string order;
  // The letter is captured by value because the returned lambda outlives this call; the string is
  // shared by reference so that both listeners write to it.
  auto note = [&](char c) { return [&order, c](Event&) { order += c; }; };
  ListenerHandle a = button->listen(EventType::Tap, note('a'));
  ListenerHandle b = button->listen(EventType::Tap, note('b'));
  tapOn(*button);
  // The first tap wrote "ab". With a detached, the second adds just "b", giving "abb".
  a.reset();
  tapOn(*button);
  EXPECT_EQ(order, "abb");
  EXPECT_FALSE(a.active());
  EXPECT_TRUE(b.active());
}

TEST(ListenerHandle, MovingTheHandleHandsTheListenerOver) {
  auto button = std::make_shared<DisplayObject>("button");
  int taps = 0;
  ListenerHandle kept;
  {
    ListenerHandle first = button->listen(EventType::Tap, [&](Event&) { ++taps; });
    // The moved-from handle is destroyed at the end of the block and must not take the listener
    // with it.
    kept = std::move(first);
  }
  tapOn(*button);
  EXPECT_EQ(taps, 1);
  // Assigning to a handle in use detaches its old listener. The count goes from 1 to 11; it would
  // be 12 if both still ran.
  kept = button->listen(EventType::Tap, [&](Event&) { taps += 10; });  // the first one goes
  tapOn(*button);
  EXPECT_EQ(taps, 11);
}

TEST(ListenerHandle, AHandleOutlivingItsDispatcherIsHarmless) {
  ListenerHandle handle;
  {
    auto button = std::make_shared<DisplayObject>("button");
    // The button dies at the end of the block while the handle lives on, so the handle must notice
    // this and its reset must do nothing.
    handle = button->listen(EventType::Tap, [](Event&) {});
  }
  EXPECT_FALSE(handle.active());
  handle.reset();
}

TEST(ListenerHandle, AnOwnedLambdaRunsOnlyWhileItsOwnerLives) {
  auto button = std::make_shared<DisplayObject>("button");
  auto owner = std::make_shared<DisplayObject>("owner");
  int taps = 0;
  ListenerHandle handle = button->listen(EventType::Tap, *owner, [&](Event&) { ++taps; });
  tapOn(*button);
  // The handle is still held here; the death of the owner alone ends the listener.
  owner.reset();
  tapOn(*button);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(handle.active());
}

TEST(ListenerHandle, AnOwnedLambdaOnTheStageEndsWhenItsOwnerLeavesTheStage) {
  resetStage();
  auto screen = std::make_shared<DisplayObject>("screen");
  stage().addChild(screen);
  int keys = 0;
  ListenerHandle handle = stage().listen(EventType::KeyDown, *screen, [&](Event&) { ++keys; });
  stage().keyDown(kBackKey);
  // The screen is still alive through the local pointer, so it is leaving the stage, not being
  // destroyed, that ends the listener.
  screen->removeFromParent();
  stage().keyDown(kBackKey);
  EXPECT_EQ(keys, 1);
  EXPECT_FALSE(handle.active());
  resetStage();
}

TEST(ListenerHandle, IdentityListenersAreUntouched) {
  struct Owner : DisplayObject {
    void onTap(Event&) { ++taps; }
    int taps = 0;
  };
  auto button = std::make_shared<DisplayObject>("button");
  auto owner = std::make_shared<Owner>();
  button->addEventListener(EventType::Tap, owner.get(), &Owner::onTap);
  { ListenerHandle h = button->listen(EventType::Tap, [](Event&) {}); }
  // Type, owner and method together identify this listener, so attaching it again adds no second
  // call and a single removal is enough to detach it.
  button->addEventListener(EventType::Tap, owner.get(), &Owner::onTap);  // already attached
  tapOn(*button);
  button->removeEventListener(EventType::Tap, owner.get(), &Owner::onTap);
  tapOn(*button);
  EXPECT_EQ(owner->taps, 1);
}
