// One POST against the fake peer: the reply cap however the body is framed,
// the heads it refuses, the one deadline, the abandon flag, and the proxy of
// the environment, which loopback calls never go through.
#include "platform/remoting/http_post.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <thread>

#include "support/fake_peer.h"

namespace {

using namespace std::chrono_literals;
using platform::remoting::httpPost;
using platform::remoting::HttpReply;
using testsupport::FakePeer;
using testsupport::PeerScript;

constexpr std::size_t kCap = 1000;
// Only the status line: each user adds its own headers and the blank line that ends the head.
constexpr std::string_view kHead = "HTTP/1.1 200 OK\r\n";

HttpReply post(const std::string& url, double timeoutMs = 2000, const std::atomic<bool>* abandon = nullptr) {
  return httpPost(url, "application/x-amf", "request", timeoutMs, kCap, abandon);
}

std::string withLength(const std::string& body) {
  return std::string(kHead) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Cuts the body into chunks of 300, each under its size in hex: 1000 bytes go out as 12c, 12c, 12c
// and 64. No single chunk comes near the cap, so only a running total can notice that 1001 bytes
// pass it.
std::string chunked(const std::string& body) {
  std::string reply = std::string(kHead) + "Transfer-Encoding: chunked\r\n\r\n";
  for (std::size_t i = 0; i < body.size(); i += 300) {
    const std::string piece = body.substr(i, 300);
    char size[16];
    // to_chars writes neither a prefix nor a closing zero, so the string below is built from the
    // two pointers.
    const auto end = std::to_chars(size, size + sizeof size, piece.size(), 16).ptr;
    reply += std::string(size, end) + "\r\n" + piece + "\r\n";
  }
  return reply + "0\r\n\r\n";
}

// Neither a length nor chunks: the body ends where the peer closes the connection.
std::string toClose(const std::string& body) { return std::string(kHead) + "\r\n" + body; }

struct ReplyCase {
  const char* name;
  std::string reply;  // sent whole, then the peer closes
  std::string fault;  // empty: the body comes back
  std::string body;
};

// gtest finds this by the argument's type and prints the case's name in its messages instead of
// dumping the whole struct, replies included.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

const std::string kAtCap(kCap, 'a');
const std::string kAboveCap(kCap + 1, 'a');
// Spells out kCap, so the two have to change together.
const std::string kTooLarge = "reply larger than 1000 bytes";

class PostGetsReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(PostGetsReply, WholeOrWithItsFault) {
  FakePeer peer({GetParam().reply});
  const HttpReply r = post(peer.gatewayUrl());
  EXPECT_EQ(r.ok, GetParam().fault.empty()) << r.error;
  EXPECT_EQ(r.error, GetParam().fault);
  if (r.ok) {
    EXPECT_EQ(r.body, GetParam().body);
  }
}

// Each framing is tried with 1000 and 1001 bytes, so the cap itself is still allowed. The 100
// reply must be skipped to reach the real one behind it. The padded head passes 16384 bytes with
// its 17000 x's alone. The last case keeps the head, the size line and "abc", so three of the six
// announced bytes are missing.
INSTANTIATE_TEST_SUITE_P(
    Replies, PostGetsReply,
    testing::Values(
        ReplyCase{"length_at_cap", withLength(kAtCap), "", kAtCap},
        ReplyCase{"length_above_cap", withLength(kAboveCap), kTooLarge, ""},
        ReplyCase{"chunked_at_cap", chunked(kAtCap), "", kAtCap},
        ReplyCase{"chunked_above_cap", chunked(kAboveCap), kTooLarge, ""},
        ReplyCase{"to_close_at_cap", toClose(kAtCap), "", kAtCap},
        ReplyCase{"to_close_above_cap", toClose(kAboveCap), kTooLarge, ""},
        ReplyCase{"informational_first", "HTTP/1.1 100 Continue\r\n\r\n" + withLength("ab"), "", "ab"},
        ReplyCase{"not_found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP status 404", ""},
        ReplyCase{"head_above_cap", std::string(kHead) + "X-Pad: " + std::string(17000, 'x') + "\r\n\r\n",
                  "malformed reply: HTTP headers longer than 16384 bytes", ""},
        ReplyCase{"head_cut_off", std::string(kHead) + "Content-Le", "malformed reply: the HTTP headers were cut off",
                  ""},
        ReplyCase{"chunked_cut_off", chunked("abcdef").substr(0, chunked("abcdef").find("abcdef") + 3),
                  "malformed reply: the chunked body was cut off", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte comes well inside the deadline, or none does: only the limit on
// the whole call ends these.
TEST(PostDeadline, EndsACallThatHasNoWholeReplyInTime) {
  // The first script keeps sending with pauses of 100 ms, so a limit on the silence between bytes
  // would not fire at 300 ms; the second stays silent throughout. Both must end with the same
  // error.
  for (const PeerScript& script : {PeerScript{withLength("ab"), 0, 100ms}, PeerScript{"", 0, 100ms, true}}) {
    FakePeer peer(script);
    const HttpReply r = post(peer.gatewayUrl(), 300);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no whole reply within 300 ms");
  }
}

TEST(PostAbandon, DropsTheCallLongBeforeItsDeadline) {
  FakePeer peer({"", 0, 100ms, true});
  std::atomic<bool> abandon{false};
  std::thread ending([&abandon] {
    std::this_thread::sleep_for(200ms);
    abandon = true;
  });
  // The one-minute deadline is far behind the flag's 200 ms, and the error text tells which of the
  // two ended the call.
  const HttpReply r = post(peer.gatewayUrl(), 60'000, &abandon);
  // Joined before the checks: the thread holds a reference to the flag, and destroying a thread
  // that is still joinable would terminate the program.
  ending.join();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "abandoned: the game is ending");
}

// Sets the environment's proxy variables for one test.
class WithProxy : public testing::Test {
 protected:
  // The environment belongs to the whole process, so variables left behind would steer the calls
  // of later tests.
  void TearDown() override {
    for (const char* name : kNames) ::unsetenv(name);
  }
  static void useProxy(const std::string& address, const char* noProxy) {
    for (const char* name : {"http_proxy", "all_proxy"}) ::setenv(name, address.c_str(), 1);
    ::setenv("no_proxy", noProxy, 1);
  }
  static constexpr const char* kNames[] = {"http_proxy", "all_proxy", "no_proxy"};
};

TEST_F(WithProxy, LoopbackHostsAreReachedDirectly) {
  FakePeer peer({withLength("direct")});
  // The proxy address points at a port where no peer of this test listens, so a call sent through
  // it would fail. The no_proxy entry names another host, so it is not what exempts the loopback
  // names.
  useProxy("http://127.0.0.1:1", "ladder.example.invalid");
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const HttpReply r = post("http://" + host + ":" + std::to_string(peer.port()) + "/amfphp/gateway.php");
    EXPECT_TRUE(r.ok) << host << ": " << r.error;
    EXPECT_EQ(r.body, "direct");
  }
}

TEST_F(WithProxy, OtherHostsGoThroughIt) {
  FakePeer proxy({withLength("proxied")});
  useProxy("http://" + proxy.hostAndPort(), "");
  // Names under .invalid are reserved and do not resolve, so this reply can only have come by way
  // of the proxy.
  const HttpReply r = post("http://ladder.example.invalid/amfphp/gateway.php");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "proxied");
}

}  // namespace
