// The UTF-8 decoder and its three users: the printable check, the text input
// and the text layout split malformed text at the same places, one bad byte
// at a time, and never let a bad byte take the characters after it.
#include "platform/system/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/display/text_input.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/system/printable.h"

namespace {

// A text as the steps it must read as. A piece of one byte from 80 up is a
// byte that begins no character; every other piece is one character.
struct Malformed {
  const char* name;
  std::vector<std::string> steps;

  std::string text() const {
    std::string out;
    for (const auto& s : steps) out += s;
    return out;
  }
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

bool isBadByte(const std::string& step) { return step.size() == 1 && static_cast<unsigned char>(step[0]) >= 0x80; }

std::vector<std::string> characters(const Malformed& m) {
  std::vector<std::string> out;
  for (const auto& s : m.steps)
    if (!isBadByte(s)) out.push_back(s);
  return out;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (const auto& p : pieces) out += p;
  return out;
}

// Characters stand between the bad bytes, so a bad byte that took the bytes
// after it would show; none of them is a Latin letter or a punctuation mark,
// which the layout would join to a neighbour.
const Malformed kCases[] = {
    {"lone_continuation", {"中", "\x80", "文"}},
    {"continuations_in_a_row", {"中", "\x80", "\xbf", "\xa5", "文"}},
    {"lead_never_used_c0", {"中", "\xc0", "\xaf", "文"}},
    {"lead_never_used_c1", {"\xc1", "\xbf"}},
    {"lead_never_used_f5_to_ff", {"\xf5", "\x80", "中", "\xfe", "\xff"}},
    {"cut_short_before_a_character", {"\xe6", "\x81", "文", "\xf0", "\x9f", "中"}},
    {"cut_short_at_the_end", {"中", "\xe4", "\xb8"}},
    {"cut_short_before_ascii", {"\xc3", "1", "\xe6", "2"}},
    {"overlong_two_bytes", {"\xc0", "\x80"}},
    {"overlong_three_bytes", {"中", "\xe0", "\x80", "\xaf", "文"}},
    {"overlong_four_bytes", {"\xf0", "\x8f", "\xbf", "\xbf", "中"}},
    {"surrogate", {"\xed", "\xa0", "\x80", "文", "\xed", "\xbf", "\xbf"}},
    {"above_u10ffff", {"\xf4", "\x90", "\x80", "\x80", "中"}},
    {"well_formed_between_bad_bytes", {"\xff", "\xf0\x9f\x98\x80", "\xfe", "\xc2\xa9", "\xdf", "\xef\xbf\xbd"}},
};

class Utf8Agreement : public ::testing::TestWithParam<Malformed> {};

TEST_P(Utf8Agreement, TheDecoderReadsTheSteps) {
  const Malformed& m = GetParam();
  const std::string text = m.text();
  std::vector<std::string> read;
  for (std::size_t i = 0; i < text.size();) {
    const platform::Utf8Step step = platform::utf8StepAt(text, i);
    ASSERT_GT(step.bytes, 0u);
    EXPECT_EQ(step.character, !isBadByte(text.substr(i, step.bytes))) << i;
    read.push_back(text.substr(i, step.bytes));
    i += step.bytes;
  }
  EXPECT_EQ(read, m.steps);
  EXPECT_EQ(platform::utf8CharacterCount(text), characters(m).size());
}

TEST_P(Utf8Agreement, ThePrintableCheckEscapesTheBadBytesAlone) {
  const Malformed& m = GetParam();
  std::string expected;
  for (const auto& s : m.steps) {
    if (!isBadByte(s)) {
      expected += s;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(s[0]);
    expected += std::string("\\x") + kHex[b >> 4] + kHex[b & 0xf];
  }
  EXPECT_EQ(platform::printable(m.text()), expected);
}

TEST_P(Utf8Agreement, TheTextInputTakesTheCharactersAndDeletesStepByStep) {
  const Malformed& m = GetParam();
  const std::string text = m.text();
  EXPECT_EQ(platform::utf8Length(text), characters(m).size());

  platform::TextInput typed;
  typed.type(text);
  EXPECT_EQ(typed.text(), joined(characters(m)));

  platform::TextInput held;
  held.setText(text);
  std::vector<std::string> deleted;
  while (!held.text().empty()) {
    const std::string before = held.text();
    held.backspace();
    deleted.insert(deleted.begin(), before.substr(held.text().size()));
  }
  EXPECT_EQ(deleted, m.steps);
}

TEST_P(Utf8Agreement, TheLayoutBreaksAtTheSteps) {
  platform::TextFormat wrapping;
  wrapping.size = 16;
  wrapping.wrap = true;
  // One pixel wide: every unit that may not be split gets a line of its own.
  std::vector<std::string> lines;
  for (const auto& line : platform::layOutText(GetParam().text(), wrapping, 1)) lines.push_back(line.text);
  EXPECT_EQ(lines, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Malformed, Utf8Agreement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
