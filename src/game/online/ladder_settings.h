#pragma once
// Where the online ladder is and how long a ladder call may take: settings
// read as the runtime's are (an override, else the environment variable
// CARDLEAGUE_<NAME>, else the default here).
#include <string>
#include <string_view>

namespace online {

namespace settings {
inline constexpr std::string_view kLadderUrl = "LADDER_URL";              // the gateway's whole URL
inline constexpr std::string_view kLadderTimeoutMs = "LADDER_TIMEOUT_MS";  // one deadline a call
}  // namespace settings

// The ladder gateway: CARDLEAGUE_LADDER=host:port, when set and well formed,
// names the server of the default path; otherwise the ladder URL setting.
std::string ladderGatewayUrl();
// The deadline of each ladder call in milliseconds: the time-out setting
// when it is a number above 0 and at most 600000, else 5000.
double ladderCallTimeoutMs();

}  // namespace online
