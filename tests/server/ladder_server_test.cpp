// The ladder server and the remoting client together, over real HTTP.
#include <httplib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/remoting/connection.h"
#include "server/ladder_calls.h"
#include "support/ladder_server.h"

namespace {

using namespace laddercalls;

class LadderServerTest : public testing::Test {
 protected:
  testsupport::LadderServer server;
  Connection connection{server.gatewayUrl()};
};

TEST_F(LadderServerTest, RegistrationMakesARowThatReadAndGetDataAnswer) {
  registerPlayer(connection, "ann", {1, 2, 3, 4, 5});
  Outcome read = callNow(connection, "quelvark.read", Array{"ann"});
  ASSERT_TRUE(read.ok) << read.fault;
  ASSERT_EQ(rowsOf(read).size(), 1u);
  const Value& row = rowsOf(read)[0];
  ASSERT_EQ(row.size(), 28u);
  EXPECT_EQ(row.at(0), Value("ann"));
  EXPECT_EQ(row.at(1), Value(1.0));
  EXPECT_EQ(row.at(10), Value(1400.0));
  EXPECT_EQ(row.at(15), Value(50.0));
  EXPECT_EQ(row.at(20), Value(140.0));
  EXPECT_EQ(row.at(25), Value(9.0));
  EXPECT_EQ(row.at(26), Value(0.0));
  EXPECT_EQ(row.at(27), Value(0.0));
  EXPECT_TRUE(rowsOf(callNow(connection, "quelvark.read", Array{"nobody"})).empty());
}

TEST_F(LadderServerTest, TheRequestLogHoldsEveryCallWithItsArgumentsInOrder) {
  registerPlayer(connection, "ann", {1, 2, 3, 4, 5});
  callNow(connection, "quelvark.getData", Array{});
  const auto log = server.requestLog();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], R"({"call":"quelvark.creatphp","args":["ann",1,2,3,4,5]})");
  EXPECT_EQ(log[1], R"({"call":"quelvark.yxxl","args":["ann",1000,1100,1200,1300,1400]})");
  EXPECT_EQ(log[4], R"({"call":"quelvark.yxhj","args":["ann",5,6,7,8,9]})");
  EXPECT_EQ(log[5], R"({"call":"quelvark.getData","args":[]})");
}

TEST_F(LadderServerTest, ATakenNameAndStatsForNobodyAreFaults) {
  registerPlayer(connection, "ann", {1, 2, 3, 4, 5});
  Outcome again = callNow(connection, "quelvark.creatphp", withName("ann", {6, 7, 8, 9, 10}));
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.fault, "the name ann is taken");
  EXPECT_FALSE(callNow(connection, "quelvark.yxxl", withName("bob", {1, 1, 1, 1, 1})).ok);
}

// A call the server must refuse with a fault, storing nothing: "ann" is
// registered before it, and her row and the list are the same after it.
struct BadArguments {
  const char* name;
  const char* call;
  Array args;
};

class LadderServerRejects : public LadderServerTest, public testing::WithParamInterface<BadArguments> {};

TEST_P(LadderServerRejects, ArgumentsItCannotStore) {
  registerPlayer(connection, "ann", {1, 2, 3, 4, 5});
  const Array before = rowsOf(callNow(connection, "quelvark.getData", Array{}));
  Outcome o = callNow(connection, GetParam().call, GetParam().args);
  EXPECT_TRUE(o.answered);
  EXPECT_FALSE(o.ok);
  EXPECT_FALSE(o.fault.empty());
  EXPECT_EQ(rowsOf(callNow(connection, "quelvark.getData", Array{})), before);
  EXPECT_EQ(rowsOf(callNow(connection, "quelvark.read", Array{"ann"})), before);
}

// ann's team for uphero with one value changed: `at` counts the 25 values
// after the name (0-4 IDs, 5-9 life, 10-14 spell power, 15-19 attack, 20-24 armour).
Array annTeamWith(std::size_t at, Value v) {
  Array a{Value("ann")};
  for (int i = 0; i < 25; ++i) a.emplace_back(i < 5 ? i + 1.0 : 100.0);
  a[1 + at] = std::move(v);
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LadderServerRejects,
    testing::Values(BadArguments{"empty_name", "quelvark.creatphp", withName("", {1, 2, 3, 4, 5})},
                    BadArguments{"name_of_spaces", "quelvark.creatphp", withName("   ", {1, 2, 3, 4, 5})},
                    BadArguments{"name_of_17_characters", "quelvark.creatphp", withName("张三李四王五赵六孙七周八吴九郑十冯", {1, 2, 3, 4, 5})},
                    BadArguments{"name_not_utf8", "quelvark.creatphp", withName("ann\xff", {1, 2, 3, 4, 5})},
                    BadArguments{"name_overlong_utf8", "quelvark.creatphp", withName("\xc0\xafx", {1, 2, 3, 4, 5})},
                    BadArguments{"control_byte_in_name", "quelvark.creatphp", withName("a\nb", {1, 2, 3, 4, 5})},
                    BadArguments{"c1_next_line_in_name", "quelvark.creatphp", withName("a\xc2\x85" "b", {1, 2, 3, 4, 5})},
                    BadArguments{"c1_control_sequence_in_name", "quelvark.creatphp", withName("\xc2\x9b" "2J", {1, 2, 3, 4, 5})},
                    BadArguments{"hero_id_zero", "quelvark.creatphp", withName("bob", {0, 2, 3, 4, 5})},
                    BadArguments{"hero_id_111", "quelvark.creatphp", withName("bob", {1, 2, 3, 4, 111})},
                    BadArguments{"fractional_hero_id", "quelvark.creatphp", withName("bob", {1.5, 2, 3, 4, 5})},
                    BadArguments{"missing_hero_id", "quelvark.creatphp", Array{"bob", 1, 2}},
                    BadArguments{"taken_name", "quelvark.creatphp", withName("ann", {6, 7, 8, 9, 10})},
                    BadArguments{"uphero_hero_111", "quelvark.uphero", annTeamWith(4, 111)},
                    BadArguments{"uphero_life_5e8", "quelvark.uphero", annTeamWith(5, 5e8)},
                    BadArguments{"uphero_armour_below_minus_1e7", "quelvark.uphero", annTeamWith(24, -1.5e7)},
                    BadArguments{"uphero_nan_stat", "quelvark.uphero", annTeamWith(12, NAN)},
                    BadArguments{"uphero_stat_as_text", "quelvark.uphero", annTeamWith(7, "100")},
                    BadArguments{"yxxl_life_5e8", "quelvark.yxxl", withName("ann", {5e8, 1, 1, 1, 1})},
                    BadArguments{"yxhj_infinite_armour", "quelvark.yxhj", withName("ann", {1, 1, 1, 1, INFINITY})},
                    BadArguments{"negative_total", "quelvark.writewin", Array{"ann", -1, "ann", 0}},
                    BadArguments{"fractional_total", "quelvark.writelose", Array{"ann", 1, "ann", 2.5}},
                    BadArguments{"total_beyond_32_bits", "quelvark.writewin", Array{"ann", 4294967296.0, "ann", 0}},
                    BadArguments{"uphero_for_nobody", "quelvark.uphero", Array{"bob", 1, 2, 3, 4, 5}},
                    BadArguments{"yxxl_for_nobody", "quelvark.yxxl", withName("bob", {1, 1, 1, 1, 1})},
                    BadArguments{"writewin_against_nobody", "quelvark.writewin", Array{"ann", 1, "bob", 1}},
                    BadArguments{"writelose_by_nobody", "quelvark.writelose", Array{"bob", 1, "ann", 1}},
                    BadArguments{"name_not_text", "quelvark.uphero", Array{5.0}},
                    BadArguments{"unknown_call", "quelvark.dropTables", Array{}},
                    BadArguments{"other_service", "admin.getData", Array{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names are taken as typed: any text of 1 to 16 characters that is not spaces alone.
class LadderServerTakesNames : public LadderServerTest, public testing::WithParamInterface<const char*> {};

TEST_P(LadderServerTakesNames, AsTyped) {
  const std::string name = GetParam();
  registerPlayer(connection, name, {1, 2, 3, 4, 5});
  const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{name}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(0), Value(name));
  EXPECT_EQ(rowsOf(callNow(connection, "quelvark.getData", Array{})), rows);
}

INSTANTIATE_TEST_SUITE_P(Names, LadderServerTakesNames,
                         testing::Values("张三", "a b", " x ", "ann!", "'; DROP TABLE x;", "张三李四王五赵六孙七周八吴九郑十", "😀"));

TEST_F(LadderServerTest, UpheroReplacesARegisteredTeamKeepingItsTotalsAndAbsentStatsAreZero) {
  registerPlayer(connection, "cat", {1, 2, 3, 4, 5});
  ASSERT_TRUE(callNow(connection, "quelvark.writewin", Array{"cat", 3, "cat", 0}).ok);
  Array team{Value("cat")};
  for (int g = 0; g < 5; ++g)
    for (int i = 0; i < 5; ++i) team.emplace_back(g == 0 ? Value(i + 6.0) : (g == 2 && i == 1 ? Value() : Value(g * 100.0 + i)));
  ASSERT_TRUE(callNow(connection, "quelvark.uphero", team).ok);
  const Value row = rowsOf(callNow(connection, "quelvark.read", Array{"cat"}))[0];
  EXPECT_EQ(row.at(1), Value(6.0));
  EXPECT_EQ(row.at(6), Value(100.0));
  EXPECT_EQ(row.at(12), Value(0.0));  // the hero without spell power
  EXPECT_EQ(row.at(26), Value(3.0));
}

TEST_F(LadderServerTest, ReportsSetTotalsAndTheListComesByWins) {
  registerPlayer(connection, "ann", {1, 2, 3, 4, 5});
  registerPlayer(connection, "bob", {6, 7, 8, 9, 10});
  ASSERT_TRUE(callNow(connection, "quelvark.writewin", Array{"bob", 4, "ann", 2}).ok);
  ASSERT_TRUE(callNow(connection, "quelvark.writelose", Array{"ann", 3, "bob", 5}).ok);
  const Array rows = rowsOf(callNow(connection, "quelvark.getData", Array{}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at(0), Value("bob"));
  EXPECT_EQ(rows[0].at(26), Value(5.0));
  EXPECT_EQ(rows[1].at(27), Value(3.0));
  EXPECT_FALSE(callNow(connection, "quelvark.writewin", Array{"bob", -1, "ann", 2}).ok);
}

TEST_F(LadderServerTest, AnswersComeInTheOrderTheCallsWereMade) {
  std::vector<int> order;
  for (int i = 0; i < 6; ++i)
    connection.call("quelvark.getData", [&order, i](const Value&) { order.push_back(i); },
                    [&order, i](const Fault&) { order.push_back(100 + i); });
  settle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(LadderServerTest, AClosedConnectionIsNeverCalledBack) {
  bool called = false;
  {
    Connection gone(server.gatewayUrl());
    gone.call("quelvark.getData", [&](const Value&) { called = true; }, [&](const Fault&) { called = true; });
  }
  settle();
  EXPECT_FALSE(called);
}

TEST(LadderServerBinary, RefusesAMalformedRequestBody) {
  testsupport::LadderServer server;
  httplib::Client raw("127.0.0.1", server.port());
  auto res = raw.Post("/amfphp/gateway.php", std::string("\x00\x00\xff", 3), "application/x-amf");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  auto huge = raw.Post("/amfphp/gateway.php", std::string(200000, 'x'), "application/x-amf");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
}

// --- a client facing a bad server ---

// A gateway that answers every request with the bytes a test chooses, maybe late.
class FakeGateway {
 public:
  explicit FakeGateway(std::function<void(httplib::Response&)> answer) {
    server_.Post("/amfphp/gateway.php", [answer](const httplib::Request&, httplib::Response& res) { answer(res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FakeGateway() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/amfphp/gateway.php"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

struct BadServerCase {
  const char* name;
  std::function<void(httplib::Response&)> answer;
  const char* faultPart;
};

class ClientFacingABadServer : public testing::TestWithParam<BadServerCase> {
 protected:
  void SetUp() override { platform::remoting::setCallTimeoutMs(400); }
  void TearDown() override { platform::remoting::setCallTimeoutMs(platform::remoting::kDefaultCallTimeoutMs); }
};

TEST_P(ClientFacingABadServer, GetsAFaultWithADescription) {
  FakeGateway gateway(GetParam().answer);
  Connection c(gateway.url());
  Outcome o = callNow(c, "quelvark.getData", Array{});
  ASSERT_TRUE(o.answered);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.fault.find(GetParam().faultPart), std::string::npos) << o.fault;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClientFacingABadServer,
    testing::Values(
        BadServerCase{"garbage", [](httplib::Response& r) { r.set_content("<html>oops</html>", "text/html"); }, "malformed reply"},
        BadServerCase{"amf3_body",
                      [](httplib::Response& r) {
                        r.set_content(std::string("\x00\x00\x00\x00\x00\x01\x00\x0b/1/onResult\x00\x04null\x00\x00\x00\x02\x11\x01", 30),
                                      "application/x-amf");
                      },
                      "AMF3"},
        BadServerCase{"http_error", [](httplib::Response& r) { r.status = 500; }, "HTTP status 500"},
        BadServerCase{"oversized", [](httplib::Response& r) { r.set_content(std::string(2 << 20, 'x'), "application/x-amf"); }, "larger than"},
        BadServerCase{"slow",
                      [](httplib::Response& r) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                        r.set_content("late", "text/plain");
                      },
                      "within 400 ms"},
        BadServerCase{"no_answer_for_the_call",
                      [](httplib::Response& r) { r.set_content(std::string("\x00\x00\x00\x00\x00\x00", 6), "application/x-amf"); },
                      "no answer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientFacingNoServer, AConnectionRefusedIsAFault) {
  Connection c("http://127.0.0.1:1/amfphp/gateway.php");
  Outcome o = callNow(c, "quelvark.getData", Array{});
  EXPECT_TRUE(o.answered);
  EXPECT_FALSE(o.ok);
  Connection notHttp("ftp://example/x");
  EXPECT_NE(callNow(notHttp, "quelvark.getData", Array{}).fault.find("not an http URL"), std::string::npos);
}

}  // namespace
