#pragma once
// The system language as a tag: "zh-CN", "zh-TW", "en-US", "fr-FR" …
// Taken from the first non-empty of LC_ALL, LC_MESSAGES and LANG, unless the
// command line chose one (--lang).
#include <string>
#include <string_view>

namespace platform {

std::string systemLanguage();
// Chooses the language for the rest of the run; an empty tag goes back to
// the system setting. Locale spellings are accepted too ("zh_TW.UTF-8").
void setLanguageOverride(std::string_view tag);

// True for a language tag or locale name the game can read: a language of
// two or three letters, then optional subtags of letters and digits ("en",
// "zh-TW", "zh-Hant-HK", "zh_CN.UTF-8"), or "C" / "POSIX".
bool isLanguageTag(std::string_view tag);

// The tag for a locale name: "zh_CN.UTF-8" -> "zh-CN", "zh_HK" -> "zh-TW",
// "C", "POSIX" or "" -> "en-US".
std::string languageTagFromLocale(std::string_view locale);

}  // namespace platform
