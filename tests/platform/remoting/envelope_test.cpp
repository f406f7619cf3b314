/*
 * Checks the remoting wire format in both directions: a request encoded to exact bytes, a reply
 * written out by hand and decoded, and an envelope taken through the encoder and back. Decoding
 * yields either an envelope or an error text, so a test that goes on to read the envelope first
 * asserts that there is one. The malformed cases are mostly encoder output with bytes cut, changed
 * or added.
 */
#include "platform/remoting/envelope.h"

#include <gtest/gtest.h>

namespace {

using platform::Array;
using platform::Value;
using namespace platform::remoting;

// Takes ints so that characters and values such as 0xFF can share one list; a list of char would
// refuse 0xFF as narrowing where char is signed. Zero bytes are kept, which a plain string literal
// would end at.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

TEST(Envelope, RequestHasTheHandCheckedLayout) {
  const std::string wire = encodeEnvelope(requestEnvelope({{"q.r", Array{Value("ab")}}}));
  EXPECT_EQ(wire, bytes({0, 0,  // version
                         0, 0,  // headers
                         0, 1,  // messages
                         0, 3, 'q', '.', 'r', 0, 2, '/', '1',
                         0, 0, 0, 10,  // body length
                         0x0A, 0, 0, 0, 1, 0x02, 0, 2, 'a', 'b'}));
}

TEST(Envelope, ReadsAReplyWithHeadersAndUnknownLength) {
  // The first body announces 0xFFFFFFFF, so its end can be found only by reading the value, and
  // the second message comes out right only if that worked. The second body's 22 bytes are 1 for
  // the object marker, 13 for the key, 5 for the string and 3 for the end mark.
  const std::string reply = bytes({0, 3,  // version 3 is accepted
                                   0, 1, 0, 1, 'h', 1, 0, 0, 0, 1, 0x05,
                                   0, 2,
                                   0, 11, '/', '1', '/', 'o', 'n', 'R', 'e', 's', 'u', 'l', 't', 0, 4, 'n', 'u', 'l', 'l',
                                   0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01,
                                   0, 11, '/', '2', '/', 'o', 'n', 'S', 't', 'a', 't', 'u', 's', 0, 0,
                                   0, 0, 0, 22, 0x03, 0, 11, 'd', 'e', 's', 'c', 'r', 'i', 'p', 't', 'i', 'o', 'n',
                                   0x02, 0, 2, 'n', 'o', 0, 0, 0x09});
  auto decoded = decodeEnvelope(reply);
  ASSERT_TRUE(decoded.envelope) << decoded.error;
  const Envelope& e = *decoded.envelope;
  ASSERT_EQ(e.headers.size(), 1u);
  EXPECT_TRUE(e.headers[0].mustUnderstand);
  ASSERT_EQ(e.messages.size(), 2u);
  EXPECT_EQ(outcomeOf(e.messages[0], "/1"), Outcome::Result);
  EXPECT_EQ(e.messages[0].body, Value(true));
  EXPECT_EQ(outcomeOf(e.messages[1], "/2"), Outcome::Status);
  EXPECT_EQ(outcomeOf(e.messages[1], "/1"), Outcome::Other);
  EXPECT_EQ(faultDescription(e.messages[1].body), "no");
}

TEST(Envelope, RoundTripsSeveralMessages) {
  Envelope e = requestEnvelope({{"a.b", Array{1, "x"}}, {"c.d", Array{}}});
  e.headers.push_back({"Credentials", false, Value("none")});
  auto decoded = decodeEnvelope(encodeEnvelope(e));
  ASSERT_TRUE(decoded.envelope) << decoded.error;
  ASSERT_EQ(decoded.envelope->messages.size(), 2u);
  // Response ids count from 1 in the order of the calls.
  EXPECT_EQ(decoded.envelope->messages[1].response, "/2");
  EXPECT_EQ(decoded.envelope->messages[0].body, Value(Array{1, "x"}));
  EXPECT_EQ(decoded.envelope->headers[0].content, Value("none"));
}

TEST(Envelope, MalformedRepliesAreErrors) {
  const std::string good = encodeEnvelope(requestEnvelope({{"a.b", Array{1}}}));
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(decodeEnvelope(good.substr(0, cut)).envelope) << "cut at " << cut;
  std::string wrongLength = good;
  // The body ends with the array's count and one nine-byte number, so the tenth byte from the end
  // is the count's low byte: nine elements announced, one present.
  wrongLength[wrongLength.size() - 10] = 9;  // announces more than the body
  EXPECT_FALSE(decodeEnvelope(wrongLength).envelope);
  EXPECT_NE(decodeEnvelope(good + "x").error.find("after the last message"), std::string::npos);
  EXPECT_NE(decodeEnvelope(bytes({0, 7, 0, 0, 0, 0})).error.find("version 7"), std::string::npos);
  EXPECT_NE(decodeEnvelope(bytes({0, 0, 0xFF, 0xFF})).error.find("too many headers"), std::string::npos);
}

}  // namespace
