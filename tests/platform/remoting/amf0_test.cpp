/*
 * Checks the AMF0 encoder and decoder against each other, against bytes written out by hand, and
 * against broken input. A round trip shows only that the two sides agree, so separate cases fix
 * the exact bytes and decode forms the encoder is not asked for here, such as typed objects and
 * references. Decoding gives either a value or an error text, and the malformed cases require the
 * value to be missing and the text to name the cause.
 */
#include "platform/remoting/amf0.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::Array;
using platform::Record;
using platform::Value;
namespace amf0 = platform::amf0;

// Takes ints so that values above 0x7F and letters can stand in one list; pushing them singly also
// keeps zero bytes.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

Value roundTrip(const Value& v) {
  auto decoded = amf0::decode(amf0::encode(v));
  EXPECT_TRUE(decoded.value) << decoded.error;
  // After a failed decode this gives an undefined value, so the caller's comparison still runs
  // without reading an empty optional.
  return decoded.value.value_or(Value());
}

struct RoundTripCase {
  const char* name;
  Value value;
};

class Amf0RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The "nan" case passes only if Value's own comparison holds two NaNs equal, which comparing plain
// doubles would not.
TEST_P(Amf0RoundTrip, DecodesWhatItEncodes) { EXPECT_EQ(roundTrip(GetParam().value), GetParam().value); }

Value nested() {
  Value r;
  r.set("name", "Ann");
  // Undefined and null sit side by side because they have different markers, 0x06 and 0x05, and
  // must not merge on the way through.
  r.set("team", Array{1, 2.5, Value(), Value::null(), "x"});
  Value inner;
  inner.set("deep", Array{Array{true}});
  r.set("inner", inner);
  return r;
}

// The string of 70000 characters exceeds 65535, the most a 16-bit length can hold, and so
// exercises the long string form.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Amf0RoundTrip,
    testing::Values(RoundTripCase{"number", Value(-1234.5)}, RoundTripCase{"nan", Value(std::nan(""))},
                    RoundTripCase{"infinity", Value(std::numeric_limits<double>::infinity())},
                    RoundTripCase{"negative_zero", Value(-0.0)}, RoundTripCase{"true", Value(true)},
                    RoundTripCase{"false", Value(false)}, RoundTripCase{"string", Value("名称 abc")},
                    RoundTripCase{"empty_string", Value("")}, RoundTripCase{"long_string", Value(std::string(70000, 'z'))},
                    RoundTripCase{"null", Value::null()}, RoundTripCase{"undefined", Value()},
                    RoundTripCase{"empty_array", Value(Array{})}, RoundTripCase{"empty_object", Value(Record{})},
                    RoundTripCase{"nested", nested()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Amf0, WritesTheDocumentedByteLayout) {
  EXPECT_EQ(amf0::encode(Value(1.0)), bytes({0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(amf0::encode(Value("ab")), bytes({0x02, 0x00, 0x02, 'a', 'b'}));
  EXPECT_EQ(amf0::encode(Value(Array{true, Value()})), bytes({0x0A, 0, 0, 0, 2, 0x01, 0x01, 0x06}));
  Value r;
  r.set("a", Value::null());
  // An object has no count: an empty key (0x00, 0x00) followed by 0x09 closes it.
  EXPECT_EQ(amf0::encode(r), bytes({0x03, 0x00, 0x01, 'a', 0x05, 0x00, 0x00, 0x09}));
  // 65536 is the first length that needs the long form, with marker 0x0C and the four length bytes
  // 00 01 00 00.
  EXPECT_EQ(amf0::encode(Value(std::string(65536, 'q'))).substr(0, 5), bytes({0x0C, 0x00, 0x01, 0x00, 0x00}));
}

TEST(Amf0, ReadsTypedObjectsEcmaArraysDatesAndReferences) {
  // [ typed "RecordSet" {n: 1}, ecma {k: "v"}, ref 0, date 2.0, xml "<a/>" ]
  const std::string in = bytes({0x0A, 0, 0, 0, 5,
                                0x10, 0, 9, 'R', 'e', 'c', 'o', 'r', 'd', 'S', 'e', 't', 0, 1, 'n', 0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0x09,
                                0x08, 0, 0, 0, 1, 0, 1, 'k', 0x02, 0, 1, 'v', 0, 0, 0x09,
                                0x07, 0, 1,
                                0x0B, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0x0F, 0, 0, 0, 4, '<', 'a', '/', '>'});
  auto decoded = amf0::decode(in);
  ASSERT_TRUE(decoded.value) << decoded.error;
  const Value& v = *decoded.value;
  EXPECT_EQ(v.at(0)["n"], Value(1.0));
  EXPECT_EQ(v.at(1)["k"], Value("v"));
  // Reference 0 is the outer array itself, still being read: 1 is the typed object.
  EXPECT_EQ(v.at(2), v.at(0));
  // The date's eight bytes, 0x40 and seven zeros, are the double 2.0. The two time zone bytes
  // after them are read past and leave no trace in the value.
  EXPECT_EQ(v.at(3), Value(2.0));
  EXPECT_EQ(v.at(4), Value("<a/>"));
}

struct MalformedCase {
  const char* name;
  std::string input;
  const char* errorPart;
};

class Amf0Malformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(Amf0Malformed, IsAnErrorWithADescription) {
  auto decoded = amf0::decode(GetParam().input);
  EXPECT_FALSE(decoded.value);
  EXPECT_NE(decoded.error.find(GetParam().errorPart), std::string::npos) << decoded.error;
}

// Each level is an array of one element and the innermost holds null, so the input is well formed
// and nothing but its depth can get it refused.
std::string deepArrays(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += bytes({0x0A, 0, 0, 0, 1});
  return out + bytes({0x05});
}

// The huge count claims 4294967295 elements with one byte left. The unfinished reference points at
// index 0, the very array that contains it. The trailing case holds two complete nulls, since one
// value must use up the whole input.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Amf0Malformed,
    testing::Values(MalformedCase{"empty", "", "truncated"},
                    MalformedCase{"amf3_switch", bytes({0x11, 0x04, 0x01}), "AMF3"},
                    MalformedCase{"unknown_marker", bytes({0x2A}), "unsupported AMF0 marker 0x2a"},
                    MalformedCase{"truncated_number", bytes({0x00, 0x3F, 0xF0}), "truncated"},
                    MalformedCase{"string_longer_than_buffer", bytes({0x02, 0xFF, 0xFF, 'a'}), "truncated"},
                    MalformedCase{"huge_array_count", bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x05}), "beyond"},
                    MalformedCase{"object_without_end", bytes({0x03, 0, 1, 'a', 0x05}), "truncated"},
                    MalformedCase{"bad_end_marker", bytes({0x03, 0, 0, 0x05}), "end marker"},
                    MalformedCase{"dangling_reference", bytes({0x07, 0, 3}), "reference 3"},
                    MalformedCase{"reference_to_unfinished", bytes({0x0A, 0, 0, 0, 1, 0x07, 0, 0}), "unfinished"},
                    MalformedCase{"too_deep", deepArrays(100), "nested deeper"},
                    MalformedCase{"trailing_bytes", bytes({0x05, 0x05}), "after the value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
