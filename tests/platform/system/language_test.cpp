/*
 * Checks how locale names become language tags, and how the system language is chosen from an
 * override and three environment variables. The fixture clears those variables before each test
 * and afterwards restores them and drops the override, because both are state of the whole
 * process. A separate check tells strings that can serve as a tag or locale from other words.
 */
#include "platform/system/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(Language, LocaleNamesMapToTags) {
  // The codeset after a dot and the modifier after an at sign are dropped, and each part gets its
  // own case: ZH-HANT-TW becomes zh-Hant-TW. C, POSIX and the empty name fall back to en-US.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh-CN"},   {"zh_CN.GB18030", "zh-CN"},  {"zh_SG", "zh-SG"},
      {"zh", "zh"},               {"zh_TW.UTF-8", "zh-TW"},    {"zh_HK.UTF-8", "zh-HK"},
      {"zh_MO", "zh-MO"},         {"zh-Hant", "zh-Hant"},      {"zh-TW", "zh-TW"},
      {"zh_Hant_HK", "zh-Hant-HK"}, {"zh-hans-sg", "zh-Hans-SG"}, {"ZH-HANT-TW", "zh-Hant-TW"},
      {"en_US.UTF-8", "en-US"},   {"en_GB", "en-GB"},          {"en-us", "en-US"},
      {"de_DE@euro", "de-DE"},    {"es-419", "es-419"},        {"fr", "fr"},
      {"C", "en-US"},             {"C.UTF-8", "en-US"},        {"POSIX", "en-US"},
      {"", "en-US"},
  };
  for (const auto& [locale, tag] : cases) EXPECT_EQ(languageTagFromLocale(locale), tag) << locale;
}

class LanguageEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      // nullopt records a variable that was unset, so that TearDown unsets it again instead of
      // leaving it empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    setLanguageOverride("");
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LanguageEnv, FirstNonEmptyVariableWins) {
  EXPECT_EQ(systemLanguage(), "en-US");
  setenv("LANG", "zh_TW.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "zh-TW");
  setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "fr-FR");
  // An empty LC_ALL is passed over, not taken as a choice, so LC_MESSAGES still decides.
  setenv("LC_ALL", "", 1);
  EXPECT_EQ(systemLanguage(), "fr-FR");
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "zh-CN");
}

TEST_F(LanguageEnv, OverrideWinsUntilCleared) {
  setenv("LANG", "zh_CN.UTF-8", 1);
  setLanguageOverride("en");
  EXPECT_EQ(systemLanguage(), "en");
  setLanguageOverride("zh_HK");
  EXPECT_EQ(systemLanguage(), "zh-HK");
  setLanguageOverride("");
  EXPECT_EQ(systemLanguage(), "zh-CN");
}

}  // namespace
}  // namespace platform

TEST(LanguageTag, TellsTagsAndLocalesFromOtherWords) {
  for (const char* tag : {"en", "zh-TW", "zh-Hant-HK", "zh_CN.UTF-8", "fr-FR@euro", "C", "POSIX", "es-419"})
    EXPECT_TRUE(platform::isLanguageTag(tag)) << tag;
  for (const char* word : {"garbage", "", "e", "en-", "-US", "zh--CN", "12-34", "en-US!", "en US"})
    EXPECT_FALSE(platform::isLanguageTag(word)) << word;
}
