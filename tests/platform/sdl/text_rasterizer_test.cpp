#include "platform/sdl/text_rasterizer.h"

#include <gtest/gtest.h>

namespace {

using platform::Surface;
using platform::TextAlign;
using platform::TextFormat;

// Counts the pixels of a region that carry ink.
int inked(const Surface& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += platform::alphaOf(s.at(x, y)) > 64;
  return n;
}

TextFormat format(double size, TextAlign align = TextAlign::Left, bool outline = false) {
  TextFormat f;
  f.size = size;
  f.colour = 0xffffffff;
  f.align = align;
  f.outline = outline;
  return f;
}

TEST(TextRasterizer, FindsTheGameFont) { EXPECT_FALSE(platform::findGameFont().empty()); }

TEST(TextRasterizer, ChineseTextYieldsGlyphs) {
  auto s = platform::rasterizeText("恭喜你取得了胜利", format(20), 200, 30);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, 200);
  EXPECT_EQ(s->height, 30);
  EXPECT_GT(inked(*s, 0, 0, 200, 30), 200);
  // Eight characters of 20 px: the ink ends before 170 px.
  EXPECT_EQ(inked(*s, 170, 0, 200, 30), 0);
}

TEST(TextRasterizer, WrapsLongTextOntoFurtherLinesAndCutsWhatDoesNotFit) {
  std::string text = "双方各自随机5个英雄,轮流使用技能,输的一方请客吃雪糕";
  auto oneLine = platform::rasterizeText(text, format(18), 120, 26);
  auto wrapped = platform::rasterizeText(text, format(18), 120, 200);
  EXPECT_EQ(inked(*oneLine, 0, 26, 120, 26), 0);
  EXPECT_GT(inked(*wrapped, 0, 30, 120, 60), 50);   // second line
  EXPECT_GT(inked(*wrapped, 0, 60, 120, 110), 50);  // third and later
}

bool beginsWithAnyOf(const std::string& s, std::initializer_list<const char*> marks) {
  for (const char* m : marks)
    if (s.rfind(m, 0) == 0) return true;
  return false;
}

bool endsWithAnyOf(const std::string& s, std::initializer_list<const char*> marks) {
  for (std::string m : marks)
    if (s.size() >= m.size() && s.compare(s.size() - m.size(), m.size(), m) == 0) return true;
  return false;
}

// Wherever the box's edge falls, punctuation stays inside it: a closing mark
// that does not fit takes the character before it down to the next line, and
// an opening mark never stays behind at a line's end.
TEST(TextRasterizer, PunctuationAtALineEndNeverPassesTheBox) {
  const std::string texts[] = {
      "风行箭雨：对一名敌人造成攻击力降低10，持续三回合。",
      "疾风突刺：造成740+2.3倍攻击力的物理伤害，护甲降低50（每场限一次）",
      "提示：此技能只能已方使用（包括施法者），技能CD时间0",
  };
  for (const std::string& text : texts)
    for (int width = 60; width <= 420; ++width) {
      SCOPED_TRACE(text + " in " + std::to_string(width) + " px");
      auto lines = platform::layOutText(text, format(18), width);
      std::string joined;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        joined += line.text;
        EXPECT_GE(line.box.x, 0) << line.text;
        EXPECT_LE(line.box.right(), width) << line.text;
        if (i > 0) {
          EXPECT_FALSE(beginsWithAnyOf(line.text, {"，", "。", "：", "）"})) << line.text;
        }
        if (i + 1 < lines.size()) {
          EXPECT_FALSE(endsWithAnyOf(line.text, {"（"})) << line.text;
        }
      }
      EXPECT_EQ(joined, text) << "nothing lost or doubled";
    }
}

TEST(TextRasterizer, NewlinesBreakEvenWithoutWrapping) {
  TextFormat f = format(18);
  f.wrap = false;
  auto s = platform::rasterizeText("一\n二", f, 100, 60);
  EXPECT_GT(inked(*s, 0, 0, 100, 24), 10);
  EXPECT_GT(inked(*s, 0, 26, 100, 50), 10);
}

TEST(TextRasterizer, AlignsLinesInTheBox) {
  auto left = platform::rasterizeText("法强", format(20, TextAlign::Left), 300, 30);
  auto right = platform::rasterizeText("法强", format(20, TextAlign::Right), 300, 30);
  auto centre = platform::rasterizeText("法强", format(20, TextAlign::Centre), 300, 30);
  EXPECT_GT(inked(*left, 0, 0, 60, 30), 20);
  EXPECT_EQ(inked(*left, 100, 0, 300, 30), 0);
  EXPECT_GT(inked(*right, 240, 0, 300, 30), 20);
  EXPECT_EQ(inked(*right, 0, 0, 200, 30), 0);
  EXPECT_GT(inked(*centre, 120, 0, 180, 30), 20);
  EXPECT_EQ(inked(*centre, 0, 0, 100, 30), 0);
}

// The first and one past the last row of a surface that carry ink.
std::pair<int, int> inkedRows(const Surface& s) {
  int first = s.height, end = 0;
  for (int y = 0; y < s.height; ++y)
    if (inked(s, 0, y, s.width, y + 1) > 0) {
      first = std::min(first, y);
      end = y + 1;
    }
  return {first, end};
}

// Lines of a middle format stand in the middle of the box, as many as there
// are; a block taller than the box starts at its top, its first line whole.
TEST(TextRasterizer, AMiddleFormatCentresItsLinesInTheBoxHeight) {
  TextFormat middle = format(18, TextAlign::Centre);
  middle.middle = true;
  for (const char* text : {"Hg", "Hg\nHg", "Hg\nHg\nHg"}) {
    SCOPED_TRACE(text);
    auto [top, bottom] = inkedRows(*platform::rasterizeText(text, middle, 120, 90));
    ASSERT_LT(top, bottom);
    EXPECT_LE(std::abs(top - (90 - bottom)), 4) << "as much room above the ink as below";
  }
  auto topAligned = inkedRows(*platform::rasterizeText("Hg", format(18, TextAlign::Centre), 120, 90));
  EXPECT_GT(90 - topAligned.second - topAligned.first, 40) << "other formats start at the top";
  auto tall = inkedRows(*platform::rasterizeText("Hg\nHg\nHg", middle, 120, 40));
  EXPECT_GT(tall.first, 0) << "nothing cut at the top";
  EXPECT_LE(tall.first, inkedRows(*platform::rasterizeText("Hg\nHg\nHg", format(18, TextAlign::Centre), 120, 40)).first);
}

TEST(TextRasterizer, OutlineAddsDarkEdgesAroundLightText) {
  auto plain = platform::rasterizeText("胜", format(24), 40, 34);
  auto outlined = platform::rasterizeText("胜", format(24, TextAlign::Left, true), 40, 34);
  auto dark = [](const Surface& s) {
    int n = 0;
    for (auto p : s.pixels) n += platform::alphaOf(p) > 128 && platform::redOf(p) < 60;
    return n;
  };
  EXPECT_EQ(dark(*plain), 0);
  EXPECT_GT(dark(*outlined), 20);
}

TEST(TextRasterizer, InstalledForTextFields) {
  platform::installTextRasterizer();
  platform::TextField field("t", 100, 30);
  field.setText("生命值");
  auto pixels = field.contentSurface();
  ASSERT_TRUE(pixels);
  EXPECT_GT(inked(*pixels, 0, 0, 100, 30), 50);
}

// An input's text wider than its box shows its typed end: the first
// characters, those that would run out at the left, are left out, so no
// character shows cut in half, and the rest starts where a line that fits
// starts.
TEST(TextRasterizer, ALineWiderThanItsBoxShowsItsEndWhenAsked) {
  TextFormat f = format(20);
  f.wrap = false;
  f.showEnd = true;
  const std::string text = "一二三四五六七八九十ABCDEF";
  const auto lines = platform::layOutText(text, f, 120);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].box.x, 2) << "the first character shown is whole";
  EXPECT_LE(lines[0].box.x + lines[0].box.w, 118);
  EXPECT_TRUE(text.ends_with(lines[0].text)) << lines[0].text;
  EXPECT_LT(lines[0].text.size(), text.size());
  auto end = platform::rasterizeText(text, f, 120, 30);
  EXPECT_GT(inked(*end, 100, 0, 120, 30), 10) << "the end is in view";
  f.showEnd = false;
  EXPECT_EQ(platform::layOutText(text, f, 120)[0].box.x, 2) << "else it starts at the left";
  f.showEnd = true;
  EXPECT_EQ(platform::layOutText("一二", f, 120)[0].box.x, 2) << "a text that fits stays at the left";
}

// The measurer gives a box width that holds the line, gutters included, and
// cutToFit keeps the tail whole while cutting the head with "…".
TEST(TextRasterizer, MeasuresLinesForCutsThatFit) {
  platform::installTextRasterizer();
  const TextFormat f = format(36);
  const double w = platform::lineWidth("一二三四五六七八九十", f);
  EXPECT_NEAR(w, platform::layOutText("一二三四五六七八九十", f, 2000)[0].box.w + 4, 0.5);
  EXPECT_EQ(platform::cutToFit("ann", "   胜 1", f, 488), "ann   胜 1");
  for (const std::string head : {"一二三四五六七八九十百千万亿兆京", "WWWWWWWWWWWWWWWW", "ÄÖÜäöüßÄÖÜäöüßÄÖ"}) {
    const std::string cut = platform::cutToFit(head, "   胜 2147483647", f, 488);
    EXPECT_LE(platform::lineWidth(cut, f), 488) << cut;
    EXPECT_NE(cut.find("…   胜 2147483647"), std::string::npos) << cut;
    EXPECT_GT(platform::lineWidth(cut, f), 488 - 2 * 36) << "no more is cut than needed: " << cut;
  }
  EXPECT_EQ(platform::cutToFit("一二三", "x", f, 10), "…x") << "too narrow even for one character";
  platform::setTextMeasurer({});
  platform::setTextRasterizer({});
}

}  // namespace
