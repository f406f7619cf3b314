#pragma once
// The keys of the save store "vaqtrnHD", in one place. Every reader and
// writer of the store names its key through these constants; the league
// keys are read and written as one progress record (progress_record.h).
#include <string_view>

namespace game::savekey {

inline constexpr std::string_view kRoster = "heroarr";       // the five roster records
inline constexpr std::string_view kCollection = "kparr";     // IDs of every hero owned
inline constexpr std::string_view kOwnedItems = "daojue";    // item records, in order of purchase
inline constexpr std::string_view kPoints = "zdjf";          // the eight teams' points, zdjf1 first
inline constexpr std::string_view kRound = "lslc";           // league round 0..7
inline constexpr std::string_view kTier = "lsjb";            // league tier 1..4
inline constexpr std::string_view kGold = "jqian";           // gold
inline constexpr std::string_view kPlayerPoints = "jf8";     // the player's points, written and never read
inline constexpr std::string_view kOnlineName = "webgame";   // the player's ladder name
inline constexpr std::string_view kPuzzleLevels = "tyzdj";   // unlocked recipe-puzzle levels

}  // namespace game::savekey
