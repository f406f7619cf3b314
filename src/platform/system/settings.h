#pragma once
// Build and run settings: the few values that are not constants of the game.
// Each has a built-in default and may be overridden by the environment
// variable CARDLEAGUE_<NAME> (for example CARDLEAGUE_BANNER_UNIT), or for the
// rest of the run by overrideSetting(). The game's own settings (the ladder's,
// the league's support group) are read the same way, with the defaults the
// game gives.
#include <string>
#include <string_view>

namespace platform {

namespace settings {
inline constexpr std::string_view kBannerUnit = "BANNER_UNIT";
inline constexpr std::string_view kInterstitialUnit = "INTERSTITIAL_UNIT";
inline constexpr std::string_view kAdverts = "ADVERTS";  // "on" or "off"
}  // namespace settings

// The value of a named setting; an unknown name gives "" and a debug line.
std::string setting(std::string_view name);
// The value of a setting the runtime has no default for, `fallback` when
// neither an override nor the environment sets it.
std::string setting(std::string_view name, std::string_view fallback);
// Sets a value for the rest of the run, above the environment; an empty
// value removes the override.
void overrideSetting(std::string_view name, std::string_view value);

// The settings by purpose.
std::string bannerUnitId();
std::string interstitialUnitId();
// False when the adverts setting is "off", "0", "false" or "no".
bool advertsEnabled();

}  // namespace platform
