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
    SettingDefault{settings::kLadderUrl, "http://127.0.0.1:8787/amfphp/gateway.php"},
    SettingDefault{settings::kLadderTimeoutMs, "5000"},
    SettingDefault{settings::kBannerUnit, "local-banner-1"},
    SettingDefault{settings::kInterstitialUnit, "local-interstitial-1"},
    SettingDefault{settings::kAdverts, "on"},
    SettingDefault{settings::kSupportGroup, "301205771"},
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
  if (!known) {
    debugLog("settings: unknown setting ", name);
    return {};
  }
  if (auto it = overrides().find(name); it != overrides().end()) return it->second;
  const std::string variable = "CARDLEAGUE_" + std::string(name);
  if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
  return std::string(known->value);
}

void overrideSetting(std::string_view name, std::string_view value) {
  if (value.empty()) {
    if (auto it = overrides().find(name); it != overrides().end()) overrides().erase(it);
  } else {
    overrides()[std::string(name)] = std::string(value);
  }
}

// host:port with a host of letters, digits, dots and dashes and a port 1..65535.
static bool isHostAndPort(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6) return false;
  const std::string_view host = text.substr(0, colon), port = text.substr(colon + 1);
  auto hostChar = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
  if (!std::all_of(host.begin(), host.end(), hostChar)) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  const int number = std::stoi(std::string(port));
  return number >= 1 && number <= 65535;
}

std::string ladderGatewayUrl() {
  if (const char* server = std::getenv("CARDLEAGUE_LADDER"); server && *server) {
    if (isHostAndPort(server)) return "http://" + std::string(server) + "/amfphp/gateway.php";
    debugLog("settings: CARDLEAGUE_LADDER is not host:port, ignored: ", server);
  }
  return setting(settings::kLadderUrl);
}
std::string bannerUnitId() { return setting(settings::kBannerUnit); }
std::string interstitialUnitId() { return setting(settings::kInterstitialUnit); }
std::string supportGroup() { return setting(settings::kSupportGroup); }

bool advertsEnabled() {
  std::string value = setting(settings::kAdverts);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value != "off" && value != "0" && value != "false" && value != "no";
}

}  // namespace platform
