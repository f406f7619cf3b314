#pragma once
// What a ladder row may hold: the one definition that the ladder server uses
// to refuse what it cannot store and the game uses to drop a row it cannot
// play. A row has 28 values by position: 0 the online name; 1-5 hero IDs;
// 6-10 life; 11-15 spell power; 16-20 attack; 21-25 armour; 26 wins;
// 27 losses.
#include <cstddef>
#include <string_view>

namespace ladder::protocol {

inline constexpr std::size_t kLadderRowValues = 28;
// Hero IDs a ladder team may hold: whole numbers in this range.
inline constexpr int kMinLadderHeroId = 1;
inline constexpr int kMaxLadderHeroId = 110;
// A stat is a finite number no further from 0 than this.
inline constexpr double kMaxLadderStat = 1e7;
// Win and loss totals are whole numbers 0 to 2^31-1.
inline constexpr double kMaxLadderTotal = 2147483647;
// The longest online name, in characters: what the name input takes.
inline constexpr std::size_t kMaxLadderNameChars = 16;

bool isLadderHeroId(double v);
bool isLadderStat(double v);
bool isLadderTotal(double v);

// A name a player can register: well-formed UTF-8 (no stray continuation
// bytes, overlong forms, surrogates or anything above U+10FFFF) of 1 to
// kMaxLadderNameChars characters, without control characters (C0, DEL or
// C1), and not spaces alone.
bool isLadderName(std::string_view name);

}  // namespace ladder::protocol
