// The text input and the list control, driven as a player and a script do.
#include <gtest/gtest.h>

#include "platform/display/list_control.h"
#include "platform/display/stage.h"
#include "platform/display/text_input.h"
#include "support/harness.h"

namespace {

using namespace platform;

struct ChangeCounter : Object {
  int changes = 0;
  void onChange(Event&) { ++changes; }
};

TEST(TextInput, TypesUpToItsLimitAndDropsControlCharacters) {
  testsupport::Harness h;
  auto input = std::make_shared<TextInput>("txtcontent", 300, 40);
  input->setMaxChars(6);
  auto counter = std::make_shared<ChangeCounter>();
  input->addEventListener(EventType::Change, counter.get(), &ChangeCounter::onChange);
  stage().addChild(input);
  h.script("type txtcontent ab\tc 名字\n");
  EXPECT_TRUE(input->format().showEnd) << "the typed end stays in view";
  EXPECT_EQ(input->text(), "abc 名字");
  EXPECT_TRUE(input->focused());
  input->type("xyz");  // the limit counts characters, not bytes
  EXPECT_EQ(input->text(), "abc 名字");
  input->backspace();
  EXPECT_EQ(input->text(), "abc 名");
  input->backspace();
  input->type("\x7f");
  EXPECT_EQ(input->text(), "abc ");
  EXPECT_EQ(counter->changes, 3);
}

TEST(TextInput, ATapFocusesItAndTypingNeedsAnInput) {
  testsupport::Harness h;
  auto a = std::make_shared<TextInput>("a", 100, 40), b = std::make_shared<TextInput>("b", 100, 40);
  b->setX(200);
  stage().addChild(a);
  stage().addChild(b);
  h.tap("b");
  EXPECT_EQ(focusedTextInput(), b.get());
  stage().removeChild(*b);
  b.reset();
  EXPECT_EQ(focusedTextInput(), nullptr);  // a destroyed input is never typed into
  auto label = std::make_shared<TextField>("label", 100, 40);
  stage().addChild(label);
  EXPECT_THROW(h.driver().typeText("label", "x"), DriverError);
}

std::shared_ptr<List> ladderList(int rows) {
  auto list = std::make_shared<List>("myList", 400, 192);
  list->setRowHeight(64);
  for (int i = 0; i < rows; ++i) {
    Value item;
    item.set("赢场", 10 - i);
    item.set("名称", "p" + std::to_string(i));
    list->addItem(item);
  }
  stage().addChild(list);
  return list;
}

TEST(List, RowsAreNamedInDisplayOrderAndATapSelects) {
  testsupport::Harness h;
  auto list = ladderList(5);
  auto counter = std::make_shared<ChangeCounter>(), clicks = std::make_shared<ChangeCounter>();
  list->addEventListener(EventType::Change, counter.get(), &ChangeCounter::onChange);
  list->addEventListener(EventType::ItemClick, clicks.get(), &ChangeCounter::onChange);
  EXPECT_EQ(h.text("myList/item0"), "10  p0");
  EXPECT_TRUE(h.visible("myList/item2"));
  EXPECT_FALSE(h.visible("myList/item3"));  // below the list's height
  h.tap("myList/item1");
  EXPECT_EQ(list->selectedIndex(), 1);
  EXPECT_EQ(list->selectedItem()["名称"], Value("p1"));
  h.tap("myList/item1");  // the same row again changes nothing, but is a click
  EXPECT_EQ(counter->changes, 1);
  EXPECT_EQ(clicks->changes, 2);
  list->scrollTo(2);
  EXPECT_TRUE(h.visible("myList/item4"));
  EXPECT_FALSE(h.visible("myList/item0"));
  h.tap("myList/item4");
  EXPECT_EQ(list->selectedIndex(), 4);
  EXPECT_EQ(counter->changes, 2);
  EXPECT_EQ(clicks->changes, 3);
}

TEST(List, ThePressedRowShowsTheRollOverColourAndADragScrolls) {
  testsupport::Harness h;
  auto list = ladderList(6);
  list->setRollOverColour(0xffff0000);
  stage().pointerDown({10, 150});
  EXPECT_EQ(static_cast<TextField&>(list->child("item2")).format().colour, 0xffff0000u);
  stage().pointerMove({10, 150 - 128});
  EXPECT_EQ(list->scrollRow(), 2);
  stage().pointerUp({10, 10});
  EXPECT_NE(static_cast<TextField&>(list->child("item2")).format().colour, 0xffff0000u);
  EXPECT_EQ(list->selectedIndex(), -1) << "the drag's release chose nothing";
  list->removeAll();
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_FALSE(h.visible("myList/item0"));
}

// A drag by the script over the list scrolls it and chooses nothing; a tap
// without movement, and one that moved less than the slop, chooses.
TEST(List, ADragScrollsAndChoosesNothingATapChooses) {
  testsupport::Harness h;
  auto list = ladderList(8);
  auto clicks = std::make_shared<ChangeCounter>();
  list->addEventListener(EventType::ItemClick, clicks.get(), &ChangeCounter::onChange);
  h.script("drag myList/item2 10 20\n");
  EXPECT_EQ(list->scrollRow(), 2);
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(clicks->changes, 0);
  stage().pointerDown({10, 100});
  stage().pointerMove({10, 100 + List::kTapSlop - 1});
  stage().pointerUp({10, 100 + List::kTapSlop - 1});
  EXPECT_EQ(list->selectedIndex(), 3);
  h.tap("myList/item4");
  EXPECT_EQ(list->selectedIndex(), 4);
  EXPECT_EQ(clicks->changes, 2);
  stage().pointerMove({10, 10});  // a pointer moving without a press scrolls nothing
  EXPECT_EQ(list->scrollRow(), 2);
}

// A press on the list released off it ends there: the row loses its
// roll-over colour, and a later press elsewhere that moves over the list
// scrolls nothing.
TEST(List, APressReleasedOffTheListEndsThere) {
  testsupport::Harness h;
  auto list = ladderList(8);
  stage().pointerDown({10, 150});
  stage().pointerMove({10, 300});
  stage().pointerUp({10, 300});
  EXPECT_NE(static_cast<TextField&>(list->child("item2")).format().colour, 0xffff0000u);
  stage().pointerDown({10, 400});
  stage().pointerMove({10, 20});
  stage().pointerUp({10, 20});
  EXPECT_EQ(list->scrollRow(), 0);
  EXPECT_EQ(list->selectedIndex(), -1);
}

// Only the rows in view have display objects, however long the list; the
// label function is asked only for them.
TEST(List, ALongListHoldsOnlyTheRowsInView) {
  testsupport::Harness h;
  auto list = std::make_shared<List>("myList", 400, 192);
  list->setRowHeight(64);
  int labelled = 0;
  list->setLabelFunction([&labelled](const Value& item) {
    ++labelled;
    return item["名称"].asString();
  });
  stage().addChild(list);
  const int before = list->numChildren();
  std::vector<Value> items;
  for (int i = 0; i < 200000; ++i) {
    Value item;
    item.set("名称", "p" + std::to_string(i));
    items.push_back(std::move(item));
  }
  list->addItems(std::move(items));
  for (int i = 0; i < 1000; ++i) list->addItem(Value());
  EXPECT_EQ(list->length(), 201000);
  EXPECT_EQ(list->numChildren(), before);
  EXPECT_LE(labelled, 3 * 2);
  list->scrollTo(150000);
  EXPECT_EQ(h.text("myList/item150001"), "p150001");
  h.tap("myList/item150002");
  EXPECT_EQ(list->selectedItem()["名称"], Value("p150002"));
  EXPECT_FALSE(h.tryFind("myList/item0"));
}

}  // namespace
