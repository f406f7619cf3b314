// The ladder server facing hostile and slow peers: its log, its answers and
// its connections stay bounded, whatever one client sends.
#include <httplib.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/remoting/amf0.h"
#include "platform/remoting/connection.h"
#include "platform/remoting/envelope.h"
#include "server/ladder_calls.h"
#include "server/loopback_client.h"
#include "support/ladder_server.h"
#include "support/process.h"

namespace {

using namespace laddercalls;
using loopback::RawConnection;
namespace amf0 = platform::amf0;
using platform::remoting::kMaxReplyBytes;

constexpr std::size_t kLogLineCap = 4096;

// A request of one message whose body is the given AMF bytes.
std::string requestWithBody(const std::string& target, const std::string& body) {
  amf0::Writer w;
  w.u16(0);
  w.u16(0);
  w.u16(1);
  w.shortString(target);
  w.shortString("/1");
  w.u32(static_cast<std::uint32_t>(body.size()));
  return w.take() + body;
}

httplib::Result post(const testsupport::LadderServer& server, const std::string& body) {
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(10);
  return client.Post("/amfphp/gateway.php", body, "application/x-amf");
}

// Arguments [L0, L1, …, Ln] where L0 is [1] and every later list holds the one
// before it twice, by reference: a few bytes that stand for 2^n copies.
std::string referenceBomb(int levels) {
  amf0::Writer w;
  w.u8(amf0::kStrictArray);
  w.u32(static_cast<std::uint32_t>(levels + 1));
  w.value(Array{1.0});
  for (int k = 1; k <= levels; ++k) {
    w.u8(amf0::kStrictArray);
    w.u32(2);
    for (int twice = 0; twice < 2; ++twice) {
      w.u8(amf0::kReference);
      w.u16(static_cast<std::uint16_t>(k));  // slot 0 is the argument list, slot k list k-1
    }
  }
  return w.take();
}

Array nested(int depth, Value bottom) {
  Value v = std::move(bottom);
  for (int i = 0; i < depth; ++i) v = Array{v};
  return v.asArray();
}

Array numbers(int n) {
  Array a;
  for (int i = 0; i < n; ++i) a.emplace_back(1000.0 + i);
  return a;
}

Value manyFields(int n) {
  Value r;
  for (int i = 0; i < n; ++i) r.set("field" + std::to_string(i), i);
  return r;
}

struct LoggedRequest {
  const char* name;
  std::function<std::string()> body;  // the AMF bytes of the argument list
  std::string ending;                 // how the line ends
};

class LadderServerLog : public testing::TestWithParam<LoggedRequest> {
 protected:
  testsupport::LadderServer server;
};

TEST_P(LadderServerLog, KeepsEveryLineValidJsonWithinItsCap) {
  auto res = post(server, requestWithBody("quelvark.getData", GetParam().body()));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  Connection connection(server.gatewayUrl());
  ASSERT_TRUE(callNow(connection, "quelvark.read", Array{"ann"}).ok);
  const auto log = server.requestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_LE(log[0].size(), kLogLineCap);
  EXPECT_TRUE(platform::decodeJson(log[0])) << log[0];
  EXPECT_TRUE(log[0].ends_with(GetParam().ending)) << log[0];
  EXPECT_EQ(log[1], R"({"call":"quelvark.read","args":["ann"]})");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LadderServerLog,
    testing::Values(
        LoggedRequest{"references_written_once", [] { return referenceBomb(60); }, R"([{"$ref":61},{"$ref":61}]]})"},
        LoggedRequest{"a_long_list", [] { return amf0::encode(numbers(6000)); }, R"(,"…"]})"},
        LoggedRequest{"a_long_list_deep_down", [] { return amf0::encode(nested(60, numbers(6000))); },
                      R"(,"…")" + std::string(61, ']') + "}"},
        LoggedRequest{"a_record_of_many_fields", [] { return amf0::encode(Array{manyFields(3000)}); }, R"(,"…":"…"}]})"},
        LoggedRequest{"a_huge_text", [] { return amf0::encode(Array{Value(std::string(60000, 'x'))}); }, R"(["…"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The address sanitizer keeps freed blocks in quarantine for a while, so a
// server built with it grows by more than its live memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthKiB = 64 * 1024;
#else
constexpr long kGrowthKiB = 4 * 1024;
#endif

TEST(LadderServerMemory, StaysFlatUnderRequestsBuiltFromNestedReferences) {
  testsupport::LadderServer server;
  const std::string bomb = requestWithBody("quelvark.getData", referenceBomb(60));
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);  // one connection, so one worker: only the requests can grow the server
  client.set_tcp_nodelay(true);
  auto send = [&] {
    auto res = client.Post("/amfphp/gateway.php", bomb, "application/x-amf");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
  };
  send();
  const long before = server.residentKiB();
  for (int i = 0; i < 50; ++i) send();
  EXPECT_LT(server.residentKiB() - before, kGrowthKiB) << "KiB grown";
  EXPECT_EQ(server.requestLog().size(), 51u);
}

// --- answers ---

platform::remoting::Envelope getDataTimes(int n) {
  std::vector<platform::remoting::Call> calls(static_cast<std::size_t>(n), {"quelvark.getData", Array{}});
  return platform::remoting::requestEnvelope(calls);
}

TEST(LadderServerAnswers, RefusesARequestOfAThousandMessages) {
  testsupport::LadderServer server;
  server.seedPlayers(100);
  auto res = post(server, platform::remoting::encodeEnvelope(getDataTimes(1000)));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_NE(res->body.find("too many messages"), std::string::npos) << res->body;
}

TEST(LadderServerAnswers, KeepsTheAnswersOfOneRequestWithinTheClientsCap) {
  testsupport::LadderServer server;
  server.seedPlayers(5000);
  auto res = post(server, platform::remoting::encodeEnvelope(getDataTimes(16)));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_LE(res->body.size(), kMaxReplyBytes);
  auto reply = platform::remoting::decodeEnvelope(res->body);
  ASSERT_TRUE(reply.envelope) << reply.error;
  const auto& answers = reply.envelope->messages;
  ASSERT_EQ(answers.size(), 16u);
  EXPECT_EQ(answers[0].target, "/1/onResult");
  EXPECT_EQ(answers[15].target, "/16/onStatus");
  EXPECT_NE(platform::remoting::faultDescription(answers[15].body).find("would pass"), std::string::npos);
}

TEST(LadderServerAnswers, AHundredThousandPlayersListTheBestByWinsAndEachCanStillReadItsRow) {
  testsupport::LadderServer server;
  server.seedPlayers(100000);
  Connection connection(server.gatewayUrl());
  Outcome list = callNow(connection, "quelvark.getData", Array{});
  ASSERT_TRUE(list.ok) << list.fault;
  const Array& rows = rowsOf(list);
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front().at(0), Value("p99999"));
  EXPECT_EQ(rows.back().at(26), Value(99000.0));
  Outcome own = callNow(connection, "quelvark.read", Array{"p7"});
  ASSERT_TRUE(own.ok) << own.fault;
  ASSERT_EQ(rowsOf(own).size(), 1u);
  EXPECT_EQ(rowsOf(own)[0].at(26), Value(7.0));
}

// --- registration ---

TEST(LadderServerRegistration, AFailedRegistrationIsNeverListedAndTheNameCanRegisterAgainOnceItIsStale) {
  testsupport::LadderServer server({}, {"--stale-after", "1"});
  Connection connection(server.gatewayUrl());
  ASSERT_TRUE(callNow(connection, "quelvark.creatphp", withName("ann", {1, 2, 3, 4, 5})).ok);
  ASSERT_TRUE(callNow(connection, "quelvark.yxxl", withName("ann", {1000, 1000, 1000, 1000, 1000})).ok);
  EXPECT_FALSE(callNow(connection, "quelvark.yxfq", withName("ann", {1e9, 0, 0, 0, 0})).ok);  // the third call fails
  EXPECT_TRUE(rowsOf(callNow(connection, "quelvark.getData", Array{})).empty());
  EXPECT_TRUE(rowsOf(callNow(connection, "quelvark.read", Array{"ann"})).empty());
  Array team = withName("ann", {1, 2, 3, 4, 5});
  for (int i = 0; i < 20; ++i) team.emplace_back(1.0);
  EXPECT_FALSE(callNow(connection, "quelvark.uphero", team).ok);
  EXPECT_FALSE(callNow(connection, "quelvark.writewin", Array{"ann", 1, "ann", 0}).ok);

  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  registerPlayer(connection, "ann", {6, 7, 8, 9, 10});  // the retry, from its first call
  const Array rows = rowsOf(callNow(connection, "quelvark.getData", Array{}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(1), Value(6.0));
  EXPECT_EQ(rows[0].at(15), Value(50.0));
  EXPECT_EQ(rows[0].at(25), Value(9.0));
}

TEST(LadderServerRegistration, RowsOfAnOlderDatabaseStayRegisteredAndThoseTheGameCannotUseAreNotListed) {
  testsupport::LadderServer server([](const std::filesystem::path& db) {
    std::string columns = "name TEXT PRIMARY KEY", values = "'old'";
    for (const char* group : {"id", "xl", "fq", "wl", "hj"})
      for (int i = 1; i <= 5; ++i) {
        columns += std::string(",") + group + std::to_string(i) + " REAL NOT NULL DEFAULT 0";
        values += group == std::string("id") ? "," + std::to_string(i) : ",50";
      }
    const std::string sql = "CREATE TABLE ladder(" + columns + ",wins REAL NOT NULL DEFAULT 0,losses REAL NOT NULL DEFAULT 0);"
                            // stored when the server still took hero 111, which the game cannot show
                            "INSERT INTO ladder VALUES(" + values + ",9,0);"
                            "UPDATE ladder SET name='bad',id5=111;"
                            "INSERT INTO ladder VALUES(" + values + ",7,2)";
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
  });
  Connection connection(server.gatewayUrl());
  registerPlayer(connection, "new", {1, 2, 3, 4, 5});
  EXPECT_FALSE(callNow(connection, "quelvark.creatphp", withName("old", {1, 2, 3, 4, 5})).ok);
  const Array rows = rowsOf(callNow(connection, "quelvark.getData", Array{}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at(0), Value("old"));
  EXPECT_EQ(rows[0].at(26), Value(7.0));
  EXPECT_TRUE(callNow(connection, "quelvark.writewin", Array{"new", 1, "old", 3}).ok);
  EXPECT_TRUE(rowsOf(callNow(connection, "quelvark.read", Array{"bad"})).empty());
}

// --- connections ---

const std::string kRequestHead = "POST /amfphp/gateway.php HTTP/1.1\r\nHost: ladder\r\nContent-Length: 100\r\n\r\n";

// A drip of the bytes of `text` over and over, one a connection every 250 ms
// (well within the idle time-out), for as long as the object lives.
class Trickle {
 public:
  explicit Trickle(std::vector<std::unique_ptr<RawConnection>>& connections, std::string text = kRequestHead)
      : thread_([this, &connections, text] {
          for (std::size_t i = 0; !stop_; i = (i + 1) % text.size()) {
            for (auto& c : connections) c->send(text[i]);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
          }
        }) {}
  ~Trickle() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

std::chrono::milliseconds since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(LadderServerConnections, SixtyFourIdleAndSixtyFourTricklingOnesLeaveANormalCallAnsweredWithinASecond) {
  testsupport::LadderServer server;
  std::vector<std::unique_ptr<RawConnection>> idle, trickling;
  for (int i = 0; i < 64; ++i) {
    // Eight clients on each of 16 addresses, within the limit per address.
    idle.push_back(std::make_unique<RawConnection>(server.port(), loopback::address(2 + i % 16)));
    trickling.push_back(std::make_unique<RawConnection>(server.port(), loopback::address(2 + i % 16)));
    ASSERT_TRUE(idle.back()->connected() && trickling.back()->connected());
  }
  Trickle trickle(trickling);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  Connection connection(server.gatewayUrl());
  const auto start = std::chrono::steady_clock::now();
  Outcome o = callNow(connection, "quelvark.getData", Array{});
  EXPECT_TRUE(o.ok) << o.fault;
  EXPECT_LT(since(start), std::chrono::seconds(1));
}

TEST(LadderServerConnections, ClosesAConnectionThatSendsNothingAndOneThatStallsInARequest) {
  testsupport::LadderServer server;
  RawConnection silent(server.port()), stalled(server.port());
  for (char c : std::string("POST /amfphp/gateway.php HTTP/1.1\r\n")) stalled.send(c);
  EXPECT_TRUE(silent.closedWithin(6000));
  EXPECT_TRUE(stalled.closedWithin(6000));
}

TEST(LadderServerConnections, SixHundredTricklingConnectionsFromManyAddressesLeaveNormalCallsAnsweredWithinASecond) {
  testsupport::LadderServer server;
  server.seedPlayers(50);
  std::vector<std::unique_ptr<RawConnection>> trickling;
  for (int i = 0; i < 600; ++i) {
    trickling.push_back(std::make_unique<RawConnection>(server.port(), loopback::address(2 + i % 30)));  // 20 an address
    ASSERT_TRUE(trickling.back()->connected()) << i;
  }
  Trickle trickle(trickling);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  for (int n : {1, 2, 31, 100}) {  // a fresh address, and addresses that already hold tricklers
    const auto start = std::chrono::steady_clock::now();
    const loopback::CallOutcome o = loopback::call(server.port(), loopback::address(n), "quelvark.read", {Value("p7")});
    EXPECT_LT(since(start), std::chrono::seconds(1)) << "from " << loopback::address(n);
    ASSERT_TRUE(o.ok) << o.fault;
    EXPECT_EQ(o.result["serverInfo"]["initialData"].size(), 1u);
  }
  Connection connection(server.gatewayUrl());
  const auto start = std::chrono::steady_clock::now();
  Outcome list = callNow(connection, "quelvark.getData", Array{});
  EXPECT_LT(since(start), std::chrono::seconds(1));
  EXPECT_TRUE(list.ok) << list.fault;
}

TEST(LadderServerConnections, CutsARequestThatHasNotArrivedWholeWithinItsDeadlineHoweverSteadilyItTrickles) {
  testsupport::LadderServer server;
  std::vector<std::unique_ptr<RawConnection>> headers, body;
  headers.push_back(std::make_unique<RawConnection>(server.port()));
  body.push_back(std::make_unique<RawConnection>(server.port()));
  const auto start = std::chrono::steady_clock::now();
  body[0]->send(kRequestHead);
  Trickle headersTrickle(headers), bodyTrickle(body, "x");
  auto msUntil = [&](int ms) { return static_cast<int>((std::chrono::milliseconds(ms) - since(start)).count()); };
  // Open past the idle time-out, which a byte every 250 ms keeps renewing.
  EXPECT_FALSE(headers[0]->closedWithin(msUntil(3500)));
  EXPECT_FALSE(body[0]->closedWithin(0));
  EXPECT_TRUE(headers[0]->closedWithin(msUntil(8000)));
  EXPECT_TRUE(body[0]->closedWithin(msUntil(8000)));
}

TEST(LadderServerConnections, OneAddressGetsThirtyTwoConnectionsAtOnceAndOthersAreStillServed) {
  testsupport::LadderServer server;
  const std::string crowded = loopback::address(77);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 32; ++i) idle.push_back(std::make_unique<RawConnection>(server.port(), crowded));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (auto& c : idle) EXPECT_FALSE(c->closedWithin(0));
  RawConnection over(server.port(), crowded);
  EXPECT_TRUE(over.closedWithin(1000)) << "the 33rd connection from one address is refused";
  EXPECT_FALSE(loopback::call(server.port(), crowded, "quelvark.getData", {}).answered);
  EXPECT_TRUE(loopback::call(server.port(), loopback::address(78), "quelvark.getData", {}).ok);
  idle.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(loopback::call(server.port(), crowded, "quelvark.getData", {}).ok) << "a freed place is taken again";
}

// The address sanitizer reserves terabytes of address space for itself, so a
// server built with it cannot start under any such limit.
#if !defined(__SANITIZE_ADDRESS__)
// The server started under an address-space limit (in KiB) either answers
// after its "listening on" line, or says why it cannot start on a line of its
// own and exits with status 1: never the line and then silence. True when it answered.
bool startsAndAnswersOrSaysWhy(long limitKiB) {
  const auto dir = std::filesystem::temp_directory_path() / ("ladder-limit-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  bool answered = false;
  {
    testsupport::RunningProgram program({"/bin/sh", "-c", "ulimit -v " + std::to_string(limitKiB) + R"( && exec "$0" --port 0 --db "$1")",
                                         testsupport::ladderServerBinary().string(), (dir / "ladder.sqlite").string()},
                                        {});
    EXPECT_TRUE(program.waitForOutput("\n", std::chrono::seconds(10))) << program.output();
    const std::string out = program.output();
    if (out.rfind("listening on 127.0.0.1:", 0) == 0) {
      answered = loopback::call(std::stoi(out.substr(out.rfind(':') + 1)), "127.0.0.1", "quelvark.getData", {}).ok;
      EXPECT_TRUE(answered) << limitKiB << " KiB";
      program.signal(SIGTERM);
      EXPECT_EQ(program.waitForExit(std::chrono::seconds(5)), 0);
    } else {
      EXPECT_EQ(out.rfind("cardleague-ladder: cannot start ", 0), 0u) << limitKiB << " KiB: " << out;
      EXPECT_EQ(program.waitForExit(std::chrono::seconds(5)), 1) << out;
    }
  }
  std::filesystem::remove_all(dir);
  return answered;
}

TEST(LadderServerStart, StartsAndAnswersWithinAGigabyteOfAddressSpace) { EXPECT_TRUE(startsAndAnswersOrSaysWhy(1024 * 1024)); }

TEST(LadderServerStart, UnderTighterAddressSpaceLimitsAnswersOrExitsSayingWhy) {
  // Down to where its threads no longer fit, not to where its libraries do not load.
  for (long limitKiB : {256 * 1024, 64 * 1024, 40 * 1024, 24 * 1024}) startsAndAnswersOrSaysWhy(limitKiB);
}
#endif

}  // namespace
