/*
 * Works out where ladder calls go and how long they may take. For the address, a well-formed
 * environment variable wins over the stored setting, which wins over the built-in default. For the
 * timeout, text that is not a number in range gives the default.
 */
#include "game/online/ladder_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace online {

namespace {

constexpr std::string_view kDefaultLadderUrl = "http://127.0.0.1:8787/amfphp/gateway.php";
constexpr double kDefaultTimeoutMs = 5000;
constexpr double kLongestTimeoutMs = 600'000;

// host:port with a host of letters, digits, dots and dashes and a port 1..65535.
bool isHostAndPort(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  // The last test allows the colon and at most five digits, which also keeps std::stoi below from
  // overflowing. A second colon would land in the host part and be refused there.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6) return false;
  const std::string_view host = text.substr(0, colon), port = text.substr(colon + 1);
  auto hostChar = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
  if (!std::all_of(host.begin(), host.end(), hostChar)) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  const int number = std::stoi(std::string(port));
  return number >= 1 && number <= 65535;
}

}  // namespace

std::string ladderGatewayUrl() {
  // An empty variable counts as unset and is passed over without a debug line.
  if (const char* server = std::getenv("CARDLEAGUE_LADDER"); server && *server) {
    if (isHostAndPort(server)) return "http://" + std::string(server) + "/amfphp/gateway.php";
    platform::debugLog("settings: CARDLEAGUE_LADDER is not host:port, ignored: ", server);
  }
  return platform::setting(settings::kLadderUrl, kDefaultLadderUrl);
}

double ladderCallTimeoutMs() {
  const std::string text = platform::setting(settings::kLadderTimeoutMs, {});  // unset: the default below
  char* end = nullptr;
  const double ms = std::strtod(text.c_str(), &end);
  // The whole text must be a number above 0 and up to ten minutes: "3000" gives 3000, while
  // "3000ms", "0" and an unset value give 5000. A NaN fails the comparisons and gets the default
  // too.
  return end != text.c_str() && *end == '\0' && ms > 0 && ms <= kLongestTimeoutMs ? ms : kDefaultTimeoutMs;
}

}  // namespace online
