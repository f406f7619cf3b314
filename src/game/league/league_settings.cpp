/*
 * Reads the support group through the platform's settings, falling back to the default below.
 */
#include "game/league/league_settings.h"

#include "platform/system/settings.h"

namespace game {

namespace {
constexpr std::string_view kDefaultSupportGroup = "301205771";
}  // namespace

std::string supportGroup() { return platform::setting(settings::kSupportGroup, kDefaultSupportGroup); }

}  // namespace game
