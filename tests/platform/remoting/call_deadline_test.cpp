// The remoting client against peers that answer slowly, partly, wrongly or
// not at all: each call ends in a fault within its one deadline (plus a
// second of slack), and a slow call holds the calls behind it no longer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/remoting/connection.h"
#include "support/fake_peer.h"

namespace {

using namespace std::chrono_literals;
using platform::Array;
using platform::Value;
using platform::remoting::Connection;
using platform::remoting::Fault;
using testsupport::FakePeer;
using testsupport::PeerScript;
using Clock = std::chrono::steady_clock;

// Has to agree with the 500 set in SetUp and with the "within 500 ms" in the expected faults,
// which repeat the number.
constexpr auto kDeadline = 500ms;
constexpr auto kSlack = 1000ms;

// When and how one call ended.
struct Ending {
  // Set by the answer callback, while fault is set by the other one; if neither has run, both stay
  // empty.
  std::optional<Value> result;
  std::string fault;
  Clock::duration after{};
};

class CallDeadline : public testing::Test {
 protected:
  void SetUp() override { platform::remoting::setCallTimeoutMs(500); }
  // The time limit is a setting shared by the whole process, so the default is put back for the
  // tests that follow.
  void TearDown() override { platform::remoting::setCallTimeoutMs(platform::remoting::kDefaultCallTimeoutMs); }

  // Both callbacks write to e through a reference, so it must outlive the call. The start time is
  // copied, and the measured span therefore includes any wait behind an earlier call.
  static void send(Connection& c, Ending& e) {
    const auto start = Clock::now();
    c.callWith(
        "quelvark.getData",
        [&e, start](const Value& v) {
          e.result = v;
          e.after = Clock::now() - start;
        },
        [&e, start](const Fault& f) {
          e.fault = f.description;
          e.after = Clock::now() - start;
        },
        Array{});
  }
  static void settle() {
    // The 10 second limit lies far above the deadline plus slack, so a call that ends late still
    // reaches the time check of its test. A failure here leaves only this helper, and the test
    // body goes on.
    ASSERT_TRUE(platform::remoting::awaitAnswers(10000));
    platform::remoting::deliverAnswers();
  }
};

const std::string kAnswer = testsupport::httpReply(testsupport::resultEnvelope(Value("ok")));
// The declared length matches the 4096 zero bytes that follow, so size() - 4096 is the length of
// the headers, and dropping the last 10 bytes leaves 4086 of the body.
const std::string kLongBody = "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n" + std::string(4096, '\0');

struct PeerCase {
  const char* name;
  PeerScript script;
  const char* faultPart;
};

class CallAgainstPeer : public CallDeadline, public testing::WithParamInterface<PeerCase> {};

TEST_P(CallAgainstPeer, FaultsWithinItsDeadline) {
  FakePeer peer(GetParam().script);
  Connection c(peer.gatewayUrl());
  Ending e;
  send(c, e);
  settle();
  EXPECT_FALSE(e.result);
  // The text tells the causes apart: a peer that hangs up or sends garbage must be reported as
  // such and not as a time-out.
  EXPECT_NE(e.fault.find(GetParam().faultPart), std::string::npos) << e.fault;
  EXPECT_LT(e.after, kDeadline + kSlack);
}

// Each trickled byte comes well inside the deadline, so only a limit on the
// whole call can cut these.
INSTANTIATE_TEST_SUITE_P(
    Peers, CallAgainstPeer,
    testing::Values(PeerCase{"headers_trickled", {kAnswer, 0, 100ms}, "within 500 ms"},
                    PeerCase{"body_trickled", {kLongBody, kLongBody.size() - 4096, 50ms}, "within 500 ms"},
                    PeerCase{"accepts_and_never_answers", {"", 0, 100ms, true}, "within 500 ms"},
                    PeerCase{"closes", {"", 0, 100ms, false}, "closed the connection without answering"},
                    PeerCase{"garbage", {"\x16\x03\x01 not http\r\n", 100, 100ms, true}, "malformed reply"},
                    PeerCase{"garbage_header", {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", 100, 100ms, true},
                             "malformed reply"},
                    PeerCase{"body_cut_off", {kLongBody.substr(0, kLongBody.size() - 10), 5000, 100ms, false},
                             "body ended after 4086 of 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallDeadline, ASlowCallHoldsTheCallBehindItNoLongerThanItsDeadline) {
  FakePeer slow({kAnswer, 0, 200ms});
  FakePeer quick({kAnswer});
  Connection first(slow.gatewayUrl()), second(quick.gatewayUrl());
  Ending a, b;
  // The slow call goes first, so the quick one has to wait behind it. Its own time counts from its
  // sending and so takes in that wait, up to 500 ms.
  send(first, a);
  send(second, b);
  // One call to settle() covers both connections.
  settle();
  EXPECT_NE(a.fault.find("within 500 ms"), std::string::npos) << a.fault;
  ASSERT_TRUE(b.result) << b.fault;
  EXPECT_EQ(*b.result, Value("ok"));
  EXPECT_LT(b.after, kDeadline + kSlack);
}

// "localhost" goes through the name lookup, and may give an IPv6 address
// first, where the peer does not listen.
TEST_F(CallDeadline, AHostNameIsLookedUpAndEachAddressTried) {
  FakePeer peer({kAnswer});
  Connection c("http://localhost:" + std::to_string(peer.port()) + "/amfphp/gateway.php");
  Ending e;
  send(c, e);
  settle();
  ASSERT_TRUE(e.result) << e.fault;
  EXPECT_EQ(*e.result, Value("ok"));
}

TEST_F(CallDeadline, AChunkedReplyInSmallPiecesIsReadWhole) {
  const std::string body = testsupport::resultEnvelope(Value("chunked answer"));
  std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (std::size_t i = 0; i < body.size(); i += 7) {
    const std::string piece = body.substr(i, 7);
    // Chunk sizes are hexadecimal in HTTP, but to_string writes decimal. The two agree here
    // because no piece is longer than 7 bytes; pieces of 10 or more would need real hex.
    reply += std::to_string(piece.size()) + "\r\n" + piece + "\r\n";
  }
  // The chunk of size zero marks the end of the body, as this reply carries no Content-Length.
  reply += "0\r\n\r\n";
  FakePeer peer({reply, 20, 1ms});
  Connection c(peer.gatewayUrl());
  Ending e;
  send(c, e);
  settle();
  ASSERT_TRUE(e.result) << e.fault;
  EXPECT_EQ(*e.result, Value("chunked answer"));
}

}  // namespace
