// The ladder service calls as the ladder server receives them, and the check
// of the rows it answers.
#include "game/online/quelvark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/online/ladder_list.h"
#include "game/online/ladder_row.h"
#include "platform/display/list_control.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "support/ladder_server.h"

namespace {

using platform::Array;
using platform::Value;
using platform::remoting::Fault;

std::vector<velk::Hero> roster(std::initializer_list<int> ids) {
  std::vector<velk::Hero> out;
  for (int id : ids) out.push_back(velk::herobject::hero(id));
  return out;
}

void settle() {
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
  // its own checks.
  ASSERT_TRUE(platform::remoting::awaitAnswers(10000));
  platform::remoting::deliverAnswers();
}

TEST(Quelvark, EveryCallSendsItsArgumentsInOrder) {
  testsupport::LadderServer server;
  online::quelvark service(server.gatewayUrl());
  auto team = roster({1, 2, 3, 4, 5});
  // Slot 2 is the middle of five, so its 0 has a comma on both sides in the request, which is what
  // the search for ",0," relies on.
  team[2].fq = velk::Num();  // a hero without spell power sends 0
  team[0].xl = 1517.5;
  // The handlers capture these counters by reference, so settle has to run before the test reads
  // them or returns.
  int answered = 0, faults = 0;
  auto ok = [&](const Value&) { ++answered; };
  auto bad = [&](const Fault&) { ++faults; };
  service.creatphp("ann", team, ok, bad);
  service.yxxl("ann", team, ok, bad);
  service.yxfq("ann", team, ok, bad);
  service.yxwl("ann", team, ok, bad);
  service.yxhj("ann", team, ok, bad);
  service.uphero("ann", team, ok, bad);
  service.writewin("ann", 4, "bob", 2, ok, bad);
  service.writelose("ann", 1, "bob", 7, ok, bad);
  service.read("ann", ok, bad);
  service.getData(ok, bad);
  settle();
  // Ten calls are made, and the two reports that name bob fault, which leaves eight answers.
  EXPECT_EQ(answered, 8);
  EXPECT_EQ(faults, 2);  // bob never registered, so the server refuses both reports

  const auto log = server.requestLog();
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0], R"({"call":"quelvark.creatphp","args":["ann",1,2,3,4,5]})");
  // Only the start of the arguments is compared: the name, then slot 0's changed life. The other
  // stats come from the hero table and are not pinned here.
  EXPECT_NE(log[1].find(R"("args":["ann",1517.5,)"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find(",0,"), std::string::npos) << log[2];
  // uphero carries the whole team in one call: the name, the five ids, then the stats starting
  // with life.
  EXPECT_NE(log[5].find(R"("args":["ann",1,2,3,4,5,1517.5,)"), std::string::npos) << log[5];
  EXPECT_EQ(log[6], R"({"call":"quelvark.writewin","args":["ann",4,"bob",2]})");
  EXPECT_EQ(log[7], R"({"call":"quelvark.writelose","args":["ann",1,"bob",7]})");
  EXPECT_EQ(log[8], R"({"call":"quelvark.read","args":["ann"]})");
  EXPECT_EQ(log[9], R"({"call":"quelvark.getData","args":[]})");
}

TEST(Quelvark, AServerThatIsDownIsAFaultNotAFreeze) {
  // Nothing is expected to listen on port 1, so the connection fails. settle then checks that the
  // fault arrives within its 10 seconds.
  online::quelvark service("http://127.0.0.1:1/amfphp/gateway.php");
  std::string fault;
  service.getData([](const Value&) {}, [&](const Fault& f) { fault = f.description; });
  settle();
  EXPECT_FALSE(fault.empty());
}

// A row has 28 fields: the name at 0, hero ids at 1 to 5, twenty stats at 6 to 25, wins at 26 and
// losses at 27. The stats count up from 100, so a value tells which field it was read from.
Array goodRow() {
  Array row{Value("ann")};
  for (int i = 1; i <= 5; ++i) row.emplace_back(i);
  for (int i = 0; i < 20; ++i) row.emplace_back(100.0 + i);
  row.emplace_back(3);
  row.emplace_back(4);
  return row;
}

TEST(LadderRow, ReadsAGoodRowAndNumericTexts) {
  Array row = goodRow();
  row[26] = Value("12");
  row[6] = Value("1517.5");
  auto r = online::readLadderRow(row);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "ann");
  EXPECT_EQ(r->ids, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r->xl[0], 1517.5);
  // The last armour is field 25, the twentieth stat, so it holds 100 + 19 = 119.
  EXPECT_EQ(r->hj[4], 119.0);
  EXPECT_EQ(r->wins, 12);
  EXPECT_EQ(r->losses, 4);
}

// One field of a good row to replace, and its bad value. The name becomes part of the test's name,
// so it holds only letters, digits and underscores.
struct BadRow {
  const char* name;
  std::size_t index;
  Value value;
};

class LadderRowRefuses : public testing::TestWithParam<BadRow> {};

TEST_P(LadderRowRefuses, WithADebugLine) {
  Array row = goodRow();
  // Only this field differs from a row that reads well, so the refusal can be put down to it.
  row[GetParam().index] = GetParam().value;
  platform::LogCapture log;
  EXPECT_FALSE(online::readLadderRow(row));
  EXPECT_TRUE(log.contains("ladder: row ignored"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LadderRowRefuses,
    testing::Values(BadRow{"name_missing", 0, Value()}, BadRow{"name_empty", 0, Value("")},
                    BadRow{"name_too_long", 0, Value(std::string(65, 'x'))}, BadRow{"name_number", 0, Value(5)},
                    BadRow{"name_of_17_characters", 0, Value(std::string(17, 'x'))},
                    BadRow{"name_not_utf8", 0, Value("ann\xff")}, BadRow{"name_of_spaces", 0, Value("  ")},
                    BadRow{"hero_id_zero", 1, Value(0)}, BadRow{"hero_id_111", 5, Value(111)},
                    BadRow{"hero_id_fraction", 2, Value(2.5)}, BadRow{"hero_id_text", 3, Value("three")},
                    BadRow{"life_nan", 6, Value(std::nan(""))}, BadRow{"armour_infinite", 25, Value(INFINITY)},
                    BadRow{"stat_absurd", 11, Value(1e12)}, BadRow{"wins_negative", 26, Value(-1)},
                    BadRow{"losses_beyond_32_bits", 27, Value(4294967296.0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest name here has 16 characters but 48 bytes in UTF-8. It is taken while 17 plain
// letters are refused, so the limit counts characters and not bytes.
TEST(LadderRow, TakesNamesAsTheyWereTyped) {
  for (const char* name : {"张三", "a b", "张三李四王五赵六孙七周八吴九郑十"}) {
    Array row = goodRow();
    row[0] = Value(name);
    auto r = online::readLadderRow(row);
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->name, name);
  }
}

TEST(LadderRow, RowsOfAnAnswerSkipTheBadOnesAndShortRows) {
  // One field short, 27 instead of 28, with the losses missing.
  Array shortRow = goodRow();
  shortRow.pop_back();
  Array other = goodRow();
  other[0] = Value("bob");
  Value info;
  // Good and bad entries alternate, so the test shows that reading goes on after a bad one: ann
  // and bob remain of four.
  info.set("initialData", Array{goodRow(), shortRow, Value("junk"), other});
  Value answer;
  answer.set("serverInfo", info);
  platform::LogCapture log;
  const auto rows = online::ladderRows(answer);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, "bob");
  // An answer of the wrong shape gives no rows instead of a failure.
  EXPECT_TRUE(online::ladderRows(Value("not a record set")).empty());
}

// An answer of bad rows, as a hostile server may send: every reader of the
// rows says why for the first ones and counts the rest in one line.
Value answerOfBadRows(std::size_t count) {
  Array rows(count, Value("junk"));
  // The good row comes last, so a reader that gave up among the bad ones would not find it.
  rows.push_back(goodRow());
  Value info;
  info.set("initialData", std::move(rows));
  Value answer;
  answer.set("serverInfo", info);
  return answer;
}

TEST(LadderRow, ManyBadRowsWriteAFewLinesAndACount) {
  constexpr std::size_t kBad = 50000;
  const Value answer = answerOfBadRows(kBad);
  // Each reader logs the first kMostLinesPerValue bad rows one by one, then a single line with the
  // number of the rest.
  const std::string leftOut = std::to_string(kBad - platform::kMostLinesPerValue);
  {
    // The inner scope ends this capture before the second reader starts, so each line count
    // belongs to one reader.
    platform::LogCapture log;
    EXPECT_EQ(online::ladderRows(answer).size(), 1u);
    EXPECT_EQ(log.lines().size(), platform::kMostLinesPerValue + 1);
    EXPECT_TRUE(log.containsAll({leftOut, "more lines left out"}));
  }
  platform::LogCapture log;
  platform::List list("myList", 520, 260);
  online::LadderListBuild build(answer);
  // step does a part of the work per call and returns true once the list is complete. The screen
  // spreads such steps over ticks; here they run back to back.
  while (!build.step(list)) {
  }
  EXPECT_EQ(list.length(), 1u);
  EXPECT_EQ(log.lines().size(), platform::kMostLinesPerValue + 1);
  EXPECT_TRUE(log.containsAll({leftOut, "more rows ignored"}));
}

}  // namespace
