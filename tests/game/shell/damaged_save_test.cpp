// One damaged value never costs a career: whichever league key cannot be
// read, play loads the career (never a first run), repairs the key from what
// is left, names it in the debug log, keeps its original bytes aside and
// leaves every other key as it was.
#include <gtest/gtest.h>

#include <map>

#include "game/league/kaishi.h"
#include "game/league/lianshai.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "shell_fixture.h"
#include "support/raw_store.h"

using game::IndexState;
using platform::Value;
using testsupport::RawBytes;

namespace {

namespace savekey = game::savekey;

enum class Harm { ChangedByte, Truncated, SqlNull, BareAbsentTag };

struct Row {
  std::string_view key;
  Harm harm;
};

// The stored text after the harm: one byte in the middle changed to a
// control byte, the text cut (a short number cut to nothing, since a cut
// number is another number), SQL NULL, or the absent tag in its place.
RawBytes harmed(const std::string& text, Harm harm) {
  switch (harm) {
    case Harm::ChangedByte: {
      std::string out = text;
      out[out.size() / 2] = '\x01';
      return out;
    }
    case Harm::Truncated: return text.size() > 8 ? text.substr(0, text.size() / 2) : std::string();
    case Harm::SqlNull: return std::nullopt;
    case Harm::BareAbsentTag: return std::string(R"({"$undefined":true})");
  }
  return std::nullopt;
}

class DamagedSave : public ::testing::TestWithParam<Row> {};

TEST_P(DamagedSave, PlayKeepsTheCareerAndTheOriginalBytes) {
  const Row row = GetParam();
  shelltest::RootRun run;
  shelltest::storeCareer(*IndexState::kksa);
  const auto file = IndexState::kksa->file();
  std::map<std::string_view, RawBytes> before;
  for (auto key : shelltest::kCareerKeys) before[key] = *testsupport::rawValue(file, std::string(key));
  const RawBytes damaged = harmed(*before[row.key], row.harm);
  testsupport::plantRaw(file, std::string(row.key), damaged);

  platform::LogCapture log;
  run.h.frames(2);
  run.h.tap("btnPlay");
  run.h.frames(30);

  EXPECT_TRUE(run.root->Lianshai->created()) << "the career loads";
  for (const auto& child : run.root->children())
    EXPECT_EQ(dynamic_cast<game::kaishi*>(child.get()), nullptr) << "no first purchase";
  EXPECT_EQ(IndexState::heroArr.size(), 5u);
  EXPECT_EQ(IndexState::Lsjb, 2);
  EXPECT_TRUE(log.containsAll({"'" + std::string(row.key) + "'", "unreadable"}));
  const auto aside = testsupport::setAsideRows(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].key, row.key);
  EXPECT_EQ(aside[0].bytes, damaged);
  for (auto key : shelltest::kCareerKeys) {
    if (key == row.key) continue;
    EXPECT_EQ(*testsupport::rawValue(file, std::string(key)), before[key]) << key << " changed";
  }
}

std::vector<Row> allRows() {
  std::vector<Row> rows;
  for (auto key : {savekey::kRoster, savekey::kCollection, savekey::kOwnedItems, savekey::kPoints, savekey::kGold})
    for (Harm harm : {Harm::ChangedByte, Harm::Truncated, Harm::SqlNull, Harm::BareAbsentTag}) rows.push_back({key, harm});
  return rows;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  static const char* const harms[] = {"ChangedByte", "Truncated", "SqlNull", "BareAbsentTag"};
  return std::string(info.param.key) + "_" + harms[static_cast<int>(info.param.harm)];
}

INSTANTIATE_TEST_SUITE_P(KeysAndHarms, DamagedSave, ::testing::ValuesIn(allRows()), rowName);

// What each damaged key comes back as.
TEST(DamagedSaveRepair, EachKeyIsRebuiltFromWhatIsLeft) {
  {
    shelltest::RootRun run;
    shelltest::storeCareer(*IndexState::kksa);
    testsupport::plantRaw(IndexState::kksa->file(), "heroarr", std::nullopt);
    IndexState::loadProgress();
    EXPECT_EQ(shelltest::rosterIds(), (std::vector<int>{31, 32, 33, 34, 35})) << "the roster from the collection";
    EXPECT_EQ(IndexState::jinqian.spendable(), 7777);
  }
  {
    shelltest::RootRun run;
    shelltest::storeCareer(*IndexState::kksa);
    testsupport::plantRaw(IndexState::kksa->file(), "kparr", std::string("[31,32,33"));
    IndexState::loadProgress();
    EXPECT_EQ(IndexState::kpscarr, (std::vector<int>{31, 32, 40, 41, 42, 43, 44}))
        << "what is left (the cut 33 left out), then the roster";
    EXPECT_EQ(platform::encodeJson(IndexState::kksa->get("kparr")), "[31,32,40,41,42,43,44]") << "stored again";
  }
}

// The store command shows a damaged value too, marked, beside the readable ones.
TEST(DamagedSaveDump, TheStoreCommandMarksUnreadableValues) {
  shelltest::RootRun run;
  IndexState::save(savekey::kGold, 5);
  testsupport::plantRaw(IndexState::kksa->file(), "heroarr", std::string("[{\"ID\":3"));
  testsupport::plantRaw(IndexState::kksa->file(), "kparr", std::nullopt);
  platform::LogCapture log;
  EXPECT_EQ(IndexState::dumpStore(),
            "heroarr (unreadable) = \"[{\\\"ID\\\":3\"\n"
            "jqian = 5\n"
            "kparr (unreadable) = null\n");
}

}  // namespace
