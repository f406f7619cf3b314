// The ladder server facing hostile and slow peers: its log, its answers and
// its connections stay bounded, whatever one client sends.
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/remoting/amf0.h"
#include "platform/remoting/connection.h"
#include "platform/remoting/envelope.h"
#include "server/ladder_calls.h"
#include "support/ladder_server.h"

namespace {

using namespace laddercalls;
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

TEST(LadderServerRegistration, AFailedRegistrationIsNeverListedAndTheNameCanRegisterAgain) {
  testsupport::LadderServer server;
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

// A client socket on the server's port that a test drives byte by byte.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawConnection() { close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  void send(char c) { ::send(fd_, &c, 1, MSG_NOSIGNAL); }
  // True when the server closes the connection within ms (after whatever it answers).
  bool closedWithin(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) return false;
      char bytes[256];
      if (recv(fd_, bytes, sizeof bytes, 0) <= 0) return true;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST(LadderServerConnections, SixtyFourIdleAndSixtyFourTricklingOnesLeaveANormalCallAnsweredWithinASecond) {
  testsupport::LadderServer server;
  std::vector<std::unique_ptr<RawConnection>> idle, trickling;
  for (int i = 0; i < 64; ++i) {
    idle.push_back(std::make_unique<RawConnection>(server.port()));
    trickling.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(idle.back()->connected() && trickling.back()->connected());
  }
  std::atomic<bool> stop = false;
  std::thread drip([&] {
    const std::string request = "POST /amfphp/gateway.php HTTP/1.1\r\nHost: ladder\r\nContent-Length: 100\r\n\r\n";
    for (std::size_t i = 0; !stop; i = (i + 1) % request.size()) {
      for (auto& c : trickling) c->send(request[i]);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));  // well within the read time-out
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  Connection connection(server.gatewayUrl());
  const auto start = std::chrono::steady_clock::now();
  Outcome o = callNow(connection, "quelvark.getData", Array{});
  const auto took = std::chrono::steady_clock::now() - start;
  stop = true;
  drip.join();
  EXPECT_TRUE(o.ok) << o.fault;
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(LadderServerConnections, ClosesAConnectionThatSendsNothingAndOneThatStallsInARequest) {
  testsupport::LadderServer server;
  RawConnection silent(server.port()), stalled(server.port());
  for (char c : std::string("POST /amfphp/gateway.php HTTP/1.1\r\n")) stalled.send(c);
  EXPECT_TRUE(silent.closedWithin(6000));
  EXPECT_TRUE(stalled.closedWithin(6000));
}

}  // namespace
