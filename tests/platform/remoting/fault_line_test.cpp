// A peer's fault description as the client hands it on: one printable line
// of at most 300 characters, cut with "…" at a character or an escape, never
// inside one.
#include <gtest/gtest.h>

#include <string>

#include "platform/remoting/connection.h"
#include "platform/remoting/envelope.h"
#include "support/fake_peer.h"

namespace {

using platform::Value;
using platform::remoting::kMostFaultChars;

// The description a fault with `sent` as its words reaches the handler with.
std::string faultFor(const std::string& sent) {
  Value status;
  status.set("description", sent);
  platform::remoting::Envelope e;
  // The target names the connection's first call, /1, so that the fault finds the handler passed
  // to callWith below.
  e.messages.push_back({"/1/onStatus", "null", status});
  testsupport::FakePeer peer({testsupport::httpReply(platform::remoting::encodeEnvelope(e))});
  platform::remoting::Connection c(peer.gatewayUrl());
  // Stays in place if the handler never runs, so a lost fault shows up as a mismatch and not as an
  // empty description.
  std::string got = "(no fault)";
  c.callWith("quelvark.getData", {}, [&got](const platform::remoting::Fault& f) { got = f.description; }, {});
  EXPECT_TRUE(platform::remoting::awaitAnswers(10000));
  platform::remoting::deliverAnswers();
  return got;
}

std::string xs(std::size_t n) { return std::string(n, 'x'); }

// The string constructor that xs uses repeats a single char, which cannot build a run of 中, three
// bytes long in UTF-8.
std::string times(std::size_t n, const std::string& piece) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

struct LineCase {
  // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
  const char* name;
  std::string sent, handed;
};

class FaultLine : public testing::TestWithParam<LineCase> {};

TEST_P(FaultLine, IsPrintableAndCutAtACharacterOrAnEscape) { EXPECT_EQ(faultFor(GetParam().sent), GetParam().handed); }

// With the cap at 300, 301 x's leave 299 and the ellipsis, which itself counts as one character. A
// newline turns into two characters: after 298 it ends exactly at 300, after 299 it is dropped
// whole. The byte 0x1b needs four, so after 297 it would reach 301, and the line stays at 298 with
// its ellipsis. The wide case shows that characters are counted, not bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultLine,
    testing::Values(LineCase{"whole_at_the_cap", xs(kMostFaultChars), xs(kMostFaultChars)},
                    LineCase{"cut_past_the_cap", xs(kMostFaultChars + 1), xs(kMostFaultChars - 1) + "…"},
                    LineCase{"escape_ending_at_the_cap", xs(kMostFaultChars - 2) + "\n", xs(kMostFaultChars - 2) + "\\n"},
                    LineCase{"escape_past_the_cap_left_out", xs(kMostFaultChars - 1) + "\n", xs(kMostFaultChars - 1) + "…"},
                    LineCase{"escape_across_the_cap_left_out", xs(kMostFaultChars - 3) + "\x1b" + "y",
                             xs(kMostFaultChars - 3) + "…"},
                    LineCase{"wide_characters_count_one_each", times(kMostFaultChars + 1, "中"),
                             times(kMostFaultChars - 1, "中") + "…"},
                    LineCase{"backslash_and_bad_byte_escaped", "a\\b\xff", "a\\\\b\\xff"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
