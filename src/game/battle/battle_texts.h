#pragma once
// The texts that the league battles show the player: the end popups, the
// stunned-hero notice, the skill tips of the hero panel and the label of the
// core-hero button.
#include <optional>
#include <string>
#include <string_view>

#include "game/velk/hero.h"

namespace game::battletext {

inline constexpr std::string_view kDraw = "实在难分高下．退出重新开始吧";
inline constexpr std::string_view kVictory = "恭喜你取得了胜利．";
inline constexpr std::string_view kDefeat = "你输掉了比赛．";
inline constexpr std::string_view kStunned = "此英雄晕眩中，无法使用";

inline constexpr std::string_view kTipOpponent = "提示：此技能只能向对手释放，";
inline constexpr std::string_view kTipCaster = "提示：此技能只能给自己使用，";
inline constexpr std::string_view kTipOwnSide = "提示：此技能只能已方使用（包括施法者），";
inline constexpr std::string_view kTipAnyone = "提示：此技能可向全体人员使用，";
inline constexpr std::string_view kTipCooling = "提示：此技能目前不能使用．";
inline constexpr std::string_view kTipCooldownLabel = "技能CD时间";

inline constexpr std::string_view kCoreHeroLabel = "核心英雄";
inline constexpr std::string_view kConfirmSkillLabel = "确定技能";

inline constexpr std::string_view kRules =
    "了解一下游戏规则．下方五位英雄２０个英雄技能是你控制的，每个技能有CD时间．"
    "其中你要安排一个为核心英雄，如果你的核心英雄被击杀，你就会输掉比赛．"
    "你的目标是找出对手的核心英雄击杀之．如果了解了游戏方式，请选择你的核心英雄吧！";

// The tip of skill slot 1..4 of a hero, by whether the slot is ready and
// whom it may target; a ready slot whose target kind is none of the four
// known ones has no tip. With `withCooldown` the tip ends in the label
// "技能CD时间" and the slot's remaining cooldown (the battle panels); without,
// the label and the number are left off (the core-hero panel).
std::optional<std::string> skillTip(const velk::Hero& hero, int slot, bool withCooldown = true);

}  // namespace game::battletext
