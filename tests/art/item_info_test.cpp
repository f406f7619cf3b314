/*
 * Checks that item facts come from the installed provider, and from the placeholders when there is
 * none or it throws; the provider outlives the test unless cleared.
 */
#include "art/item_info.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/system/log.h"

namespace {

TEST(ItemInfo, TheProviderSuppliesTheFactsAndFailuresFallBack) {
  EXPECT_EQ(art::itemInfo(4).name, art::placeholderItem(4).name) << "no provider: the placeholders";
  art::setItemInfoProvider([](int id) {
    if (id == 5) throw std::runtime_error("no record");
    // The 0 is replaced: itemInfo(2).id must be 2.
    return art::ItemInfo{0, "物" + std::to_string(id), "效果", 100};
  });
  platform::LogCapture log;
  EXPECT_EQ(art::itemInfo(2).name, "物2");
  EXPECT_EQ(art::itemInfo(2).id, 2);
  EXPECT_EQ(art::itemInfo(5).name, art::placeholderItem(5).name);
  EXPECT_TRUE(log.contains("no record"));
  art::setItemInfoProvider({});
}

}  // namespace
