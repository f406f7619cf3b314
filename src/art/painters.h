#pragma once
// The generated pictures of clips whose frames are many (a card per hero, an
// icon per skill or item) or that follow one style (buttons). A painter draws
// frame `frame` of a definition into a canvas covering the definition's rect.
#include <optional>
#include <string>
#include <string_view>

#include "art/canvas.h"
#include "art/clip_def.h"
#include "art/hero_info.h"

namespace art {

using Painter = void (*)(Canvas& canvas, const ClipDef& def, int frame);
// Null for an unknown name.
Painter painterNamed(std::string_view name);

// The spinner wheel: frame N shows segment N of fifty under the pointer.
void paintSpinnerWheel(Canvas& canvas, const ClipDef& def, int frame);

// A stat as a card prints it: whole, or a dash where it has no number (or
// none that a card could hold).
std::string shownStat(double v);
std::string shownStat(const std::optional<double>& v);

// Pieces that other pictures reuse.
void drawHeroCard(Canvas& canvas, const HeroInfo& hero, const Rect& card);
void drawHeroPortrait(Canvas& canvas, const HeroInfo& hero, const Rect& box);
// Skill icon of slot 1..4, drawn from the skill's facts alone.
void drawSkillIcon(Canvas& canvas, const SkillInfo& skill, int slot, const Rect& box);
// The pill in which a skill icon drawn in `box` shows its cooldown: round
// at both ends, with a border `border` pixels wide inside its outline that
// the cooldown's text keeps clear of.
struct CooldownPill {
  Rect rect;
  double border;
};
CooldownPill cooldownPill(const Rect& box);
// The pill's text: the rounds between two uses, or "1次" for once a battle.
std::string cooldownText(const SkillInfo& skill);

// Where a button's label sits on a button covering `rect` (pixels of the
// face; `size` 0 picks the size from the button's height).
struct ButtonLabel {
  Rect box;
  double size;
};
ButtonLabel buttonLabel(const Rect& rect, double size, bool pressed);

// The item icons: frames 1..12 are the items; every other frame is the empty slot.
enum class Bonus { SpellPower, Attack, Armour, Life };
struct ItemLook {
  Bonus kind;
  int tier;  // 1..3, the bigger the stronger
};
ItemLook itemLook(int itemId);

// The ten tactics offers, by frame.
struct TacticOffer {
  Bonus kind;
  int value;
};
TacticOffer tacticOffer(int frame);

}  // namespace art
