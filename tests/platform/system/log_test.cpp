/*
 * Checks the debug log by catching its lines in a LogCapture or sending them to a file. Captures
 * and limits nest by scope: the innermost live one acts first, and leaving its block hands control
 * back to the one outside.
 */
#include "platform/system/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/store/temp_dir.h"

namespace platform {
namespace {

TEST(Log, CaptureCollectsLinesAndNestedCaptureTakesThemFirst) {
  LogCapture outer;
  debugLog("first line");
  {
    LogCapture inner;
    debugLog("store ", "vaqtrnHD", ": ", 3, " values");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"store vaqtrnHD: 3 values"});
    EXPECT_TRUE(inner.containsAll({"vaqtrnHD", "3 values"}));
    EXPECT_FALSE(inner.containsAll({"vaqtrnHD", "first"}));
  }
  debugLog("last line");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first line", "last line"}));
}

TEST(Log, LinesGoToTheChosenFile) {
  testing::TempDir dir;
  const auto file = dir.path() / "debug.log";
  ASSERT_TRUE(setLogFile(file));
  debugLog("one");
  debugLog("two ", 2);
  ASSERT_TRUE(setLogFile(""));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\ntwo 2\n");
  // The missing folder is not made; the call reports failure.
  EXPECT_FALSE(setLogFile(dir.path() / "missing" / "debug.log"));
}

TEST(Log, ALimitLetsAFewLinesThroughAndCountsTheRestInnermostFirst) {
  LogCapture log;
  {
    // Three lines pass the outer limit: o1, the inner limit's summary and o2. The inner lines
    // themselves are not charged to it, so only o3 and o4 are left out.
    LogLimit outer("outer", 3);
    debugLog("o1");
    {
      LogLimit inner("inner", 2);
      for (int i = 0; i < 10; ++i) debugLog("inner line ", i);
    }
    debugLog("o2");
    debugLog("o3");
    debugLog("o4");
  }
  debugLog("after");
  // The inner limit's count is a line of the outer one.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"o1", "inner line 0", "inner line 1", "inner: 8 more lines left out",
                                                   "o2", "outer: 2 more lines left out", "after"}));
}

TEST(Log, AQuoteIsCutAtTheStartOfACharacterAndSaysItsLength) {
  EXPECT_EQ(quotedForLog("short"), "short");
  const std::string chinese = "金币金币";  // three bytes a character
  // Four bytes would end inside the second character, so the cut falls back to byte 3.
  EXPECT_EQ(quotedForLog(chinese, 4), "金... (12 bytes)");
  EXPECT_EQ(quotedForLog(std::string(1000, 'x')).size(), kMostQuotedBytes + std::string("... (1000 bytes)").size());
}

}  // namespace
}  // namespace platform
