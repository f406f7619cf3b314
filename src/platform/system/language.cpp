/*
 * Turns a locale name from the environment, or an override, into one normalised tag.
 * systemLanguage() prefers the stored override, then the environment, then the default. Both
 * sources go through languageTagFromLocale(), which rewrites case and separators but does not
 * check the subtags, so a malformed name has to be refused beforehand with isLanguageTag().
 */
#include "platform/system/language.h"

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view kDefaultTag = "en-US";

std::optional<std::string>& languageOverride() {
  static std::optional<std::string> tag;
  return tag;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// True for an empty view, so a caller that needs at least one character tests the size as well.
bool allOf(std::string_view s, int (*test)(int)) {
  for (char c : s)
    if (!test(static_cast<unsigned char>(c))) return false;
  return true;
}

// A subtag in the case a language tag writes it: a script of four letters
// capitalised ("Hant"), a region of two letters upper case ("HK"), every
// other subtag (a region of three digits, a variant) lower case.
std::string subtagCase(std::string_view subtag) {
  const bool letters = allOf(subtag, std::isalpha);
  if (letters && subtag.size() == 2) return upper(subtag);
  std::string out = lower(subtag);
  if (letters && out.size() == 4) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace

bool isLanguageTag(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return true;
  bool first = true;
  // The bound is <= so that a separator at the end yields one more, empty part: for "en-" start
  // becomes 3, equal to the size, and the empty part is refused. Without a trailing separator, end
  // + 1 passes the size and the loop stops.
  for (std::size_t start = 0; start <= tag.size();) {
    std::size_t end = std::min(tag.find_first_of("_-", start), tag.size());
    std::string_view part = tag.substr(start, end - start);
    if (first ? (part.size() < 2 || part.size() > 3 || !allOf(part, std::isalpha))
              : (part.empty() || part.size() > 8 || !allOf(part, std::isalnum)))
      return false;
    first = false;
    start = end + 1;
  }
  return true;
}

std::string languageTagFromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "zh_CN.UTF-8@euro" -> "zh_CN".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(kDefaultTag);
  std::size_t split = locale.find_first_of("_-");
  std::string tag = lower(locale.substr(0, split));
  while (split != std::string_view::npos) {
    const std::size_t start = split + 1;
    split = locale.find_first_of("_-", start);
    tag += "-" + subtagCase(locale.substr(start, split - start));  // to the end when no split follows
  }
  return tag;
}

bool isMainlandOrTaiwanChinese(std::string_view tag) {
  // The comparison is exact, case and separator included, so "zh_CN" gives false until
  // languageTagFromLocale() has made it "zh-CN".
  for (std::string_view chinese : {"zh-CN", "zh-TW", "zh-Hans-CN", "zh-Hant-TW"})
    if (tag == chinese) return true;
  return false;
}

std::string systemLanguage() {
  if (languageOverride()) return *languageOverride();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even when it is "C": LC_ALL=C gives "en-US" and LANG is
    // not looked at.
    if (value && *value) return languageTagFromLocale(value);
  }
  return std::string(kDefaultTag);
}

void setLanguageOverride(std::string_view tag) {
  if (tag.empty()) {
    languageOverride().reset();
  } else {
    languageOverride() = languageTagFromLocale(tag);
  }
}

}  // namespace platform
