#pragma once
// The league's one setting, read as the runtime's are (an override, else the
// environment variable CARDLEAGUE_<NAME>, else the default here).
#include <string>
#include <string_view>

namespace game {

namespace settings {
inline constexpr std::string_view kSupportGroup = "SUPPORT_GROUP";  // the players' group named in the league welcome
}  // namespace settings

// The players' group the league's welcome names: the support group setting,
// "301205771" unless it is set.
std::string supportGroup();

}  // namespace game
