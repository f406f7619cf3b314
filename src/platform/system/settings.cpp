/*
 * Resolves a named setting through three layers: a value set during the run, then the environment,
 * then a default. The one-argument lookup only finds the built-in default and hands over to the
 * two-argument one, so both keep the same order. Nothing is cached, so a changed override shows at
 * the next lookup.
 */
#include "platform/system/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/system/log.h"

namespace platform {

namespace {

struct SettingDefault {
  std::string_view name;
  std::string_view value;
};

constexpr std::array kDefaults{
    SettingDefault{settings::kBannerUnit, "local-banner-1"},
    SettingDefault{settings::kInterstitialUnit, "local-interstitial-1"},
    SettingDefault{settings::kAdverts, "on"},
};

std::map<std::string, std::string, std::less<>>& overrides() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

const SettingDefault* findDefault(std::string_view name) {
  auto it = std::find_if(kDefaults.begin(), kDefaults.end(),
                         [name](const SettingDefault& d) { return d.name == name; });
  return it == kDefaults.end() ? nullptr : &*it;
}

}  // namespace

std::string setting(std::string_view name) {
  const SettingDefault* known = findDefault(name);
  // A name missing from kDefaults ends here, before overrides and environment are looked at, so
  // such a setting must be read with an explicit fallback.
  if (!known) {
    debugLog("settings: unknown setting ", name);
    return {};
  }
  return setting(name, known->value);
}

std::string setting(std::string_view name, std::string_view fallback) {
  if (auto it = overrides().find(name); it != overrides().end()) return it->second;
  const std::string variable = "CARDLEAGUE_" + std::string(name);
  // A variable that is set but empty counts as unset and falls through to the fallback.
  if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
  return std::string(fallback);
}

void overrideSetting(std::string_view name, std::string_view value) {
  if (value.empty()) {
    if (auto it = overrides().find(name); it != overrides().end()) overrides().erase(it);
  } else {
    overrides()[std::string(name)] = std::string(value);
  }
}

std::string bannerUnitId() { return setting(settings::kBannerUnit); }
std::string interstitialUnitId() { return setting(settings::kInterstitialUnit); }

bool advertsEnabled() {
  std::string value = setting(settings::kAdverts);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only these four words turn adverts off: "OFF" is lowered and matches, while an unlisted word
  // leaves them on.
  return value != "off" && value != "0" && value != "false" && value != "no";
}

}  // namespace platform
