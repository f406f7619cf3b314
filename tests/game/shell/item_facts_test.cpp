// The item facts the art fills the preview's shop-item panel with: the
// game's item table.
#include "game/shell/item_facts.h"

#include <gtest/gtest.h>

#include "art/preview.h"
#include "game/velk/hero_table.h"
#include "platform/display/text_field.h"

namespace {

// IDs start at 1, and kItemCount is itself a valid ID. A record without a name or effect text must
// come out as "?".
TEST(ItemFacts, AreTheItemTablesRecords) {
  for (int id = 1; id <= velk::kItemCount; ++id) {
    SCOPED_TRACE("item " + std::to_string(id));
    const velk::Item& record = velk::daojue::djue(id);
    const art::ItemInfo facts = game::itemInfo(id);
    EXPECT_EQ(facts.id, id);
    EXPECT_EQ(facts.name, record.name.value_or("?"));
    EXPECT_EQ(facts.effect, record.sm.value_or("?"));
    EXPECT_EQ(facts.price, record.jg.value());
  }
  // 13 lies past the end of the table, so the art's placeholder has to answer.
  EXPECT_EQ(game::itemInfo(13).name, art::placeholderItem(13).name) << "an ID the table does not hold";
}

TEST(ItemFacts, TheItemSceneShowsTheTablesItem) {
  // The provider is shared by the art code and outlives this test, so it is emptied again below.
  // The second scene then shows the placeholder's name, which proves that the first one came from
  // the table.
  art::setItemInfoProvider(game::itemInfo);
  auto scene = art::preview::scene("item");
  auto& panel = scene->child("djsma");
  EXPECT_EQ(panel.childAs<platform::TextField>("namea").text(), "名称:龙鳞重铠");
  EXPECT_EQ(panel.childAs<platform::TextField>("jg").text(), "价格:2800");
  EXPECT_EQ(panel.childAs<platform::TextField>("yxsm").text(), velk::daojue::djue(9).sm.value_or("?"));
  art::setItemInfoProvider({});
  EXPECT_EQ(art::preview::scene("item")->child("djsma").childAs<platform::TextField>("namea").text(),
            "名称:" + art::placeholderItem(9).name);
}

}  // namespace
