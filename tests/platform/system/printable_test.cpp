/*
 * Feeds byte strings to printable() and compares the result: readable ASCII and well-formed UTF-8
 * text pass unchanged, while control characters, backslashes and malformed bytes come out as
 * escapes. Each case runs as a named test.
 */
#include "platform/system/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrintableCase {
  const char* name;
  std::string in;
  std::string out;
};

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, EscapesWhatATerminalWouldNotShow) { EXPECT_EQ(platform::printable(GetParam().in), GetParam().out); }

// The NUL case gives its length because a plain literal would end at the NUL. The bytes c2 85 are
// well-formed UTF-8 but encode a control character, so they are escaped too.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Printable,
    ::testing::Values(PrintableCase{"ascii", "tap btnPlay", "tap btnPlay"},
                      PrintableCase{"chinese", "恭喜你取得了胜利．", "恭喜你取得了胜利．"},
                      PrintableCase{"nul", std::string("a\0b", 3), "a\\x00b"},
                      PrintableCase{"controls", "\x1b[2J\t\r\n\x7f", "\\x1b[2J\\t\\r\\n\\x7f"},
                      PrintableCase{"backslash", "a\\b", "a\\\\b"},
                      PrintableCase{"lone_continuation", "\x80z", "\\x80z"},
                      PrintableCase{"truncated_sequence", "\xe6\x81", "\\xe6\\x81"},
                      PrintableCase{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
                      PrintableCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      PrintableCase{"c1_control", "\xc2\x85", "\\xc2\\x85"},
                      PrintableCase{"four_byte", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
