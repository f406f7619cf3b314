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
  EXPECT_FALSE(setLogFile(dir.path() / "missing" / "debug.log"));
}

}  // namespace
}  // namespace platform
