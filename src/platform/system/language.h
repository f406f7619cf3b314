#pragma once
// The system language as a tag: "zh-CN", "zh-TW", "zh-HK", "en-US", "fr-FR" …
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

// The tag for a locale name or tag, region and script kept, each subtag in
// its usual case: "zh_CN.UTF-8" -> "zh-CN", "zh_HK" -> "zh-HK",
// "zh_hant_tw" -> "zh-Hant-TW"; "C", "POSIX" or "" -> "en-US".
std::string languageTagFromLocale(std::string_view locale);

// True for Chinese as written in mainland China or in Taiwan: exactly "zh-CN"
// or "zh-TW", or the same with its script ("zh-Hans-CN", "zh-Hant-TW"). The
// texts that have an English form show it for every other tag, Chinese of
// other regions ("zh-SG", "zh-HK") and bare "zh" included.
bool isMainlandOrTaiwanChinese(std::string_view tag);

}  // namespace platform
