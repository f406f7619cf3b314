// Hero pictures: the card, the portrait and the skill icons.
#include <cmath>
#include <string>

#include "art/emblem.h"
#include "art/painters.h"
#include "art/pictogram.h"

namespace art {

namespace {

using platform::TextAlign;

// Maps the 160 × 120 design of a card onto its rectangle.
struct CardGrid {
  Rect r;
  double k;
  // The scale comes from the width alone, so the rectangle should keep the design's 4:3 shape. A
  // card 320 wide has k = 2, and at(37, 60) lies 74 right of and 120 below its corner.
  explicit CardGrid(const Rect& rect) : r(rect), k(rect.w / 160) {}
  Point at(double x, double y) const { return {r.x + x * k, r.y + y * k}; }
  Rect box(double x, double y, double w, double h) const { return {r.x + x * k, r.y + y * k, w * k, h * k}; }
  double len(double v) const { return v * k; }
};

// y is in design units. The icon spans y + 1 to y + 14 and the text box y - 2 to y + 17, so both
// are centred on y + 7.5.
void drawStatLine(Canvas& c, const CardGrid& g, double y, Pictogram icon, Colour accent, const std::string& value) {
  drawPictogram(c, icon, g.box(78, y + 1, 13, 13), accent, palette::outline);
  c.text(value, g.box(92, y - 2, 62, 19), sized(TextStyle::Small, g.len(14), palette::white, TextAlign::Left, true));
}

void drawSkillPips(Canvas& c, const CardGrid& g, const HeroInfo& hero) {
  for (int i = 0; i < 4; ++i) {
    const SkillInfo& s = hero.skills[static_cast<std::size_t>(i)];
    // Steps of 19 leave gaps of 3 between pips; the last runs from 135 to 151, inside the card's
    // body, which ends at 157.
    Rect pip = g.box(78 + i * 19, 97, 16, 16);
    Colour accent = accentOf(s.kind);
    c.fill(Shape::roundRect(pip, g.len(4)), Paint::vertical(darker(accent, 0.1), darker(accent, 0.55)));
    c.stroke(Shape::roundRect(pip, g.len(4)), g.len(1.2), withAlpha(palette::goldLight, 0.8));
    // An inset of 2.5 on every side: 16 - 2 × 2.5 = 11.
    drawPictogram(c, pictogramOf(s.kind), g.box(80.5 + i * 19, 99.5, 11, 11), lighter(accent, 0.7), darker(accent, 0.6));
  }
}

}  // namespace

// The checks come before the rounding because llround has no defined result for NaN, infinities or
// values beyond long long. Halves round away from zero, so 41.5 shows as 42.
std::string shownStat(double v) {
  return std::isfinite(v) && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(std::llround(v))) : "—";
}

// A missing value shows the same dash as one that cannot be printed.
std::string shownStat(const std::optional<double>& v) { return v ? shownStat(*v) : "—"; }

// Later calls paint over earlier ones, so the order is shadow, body, sheen, borders, then content.
// All places go through the grid, which lets one layout serve every card size.
void drawHeroCard(Canvas& c, const HeroInfo& hero, const Rect& card) {
  CardGrid g(card);
  Colour tint = heroColour(hero.id);
  Shape body = Shape::roundRect(g.box(3, 2, 154, 114), g.len(12));
  c.shadow(body, g.len(5), withAlpha(0xff000000, 0.55), 0, g.len(2));
  c.fill(body, Paint::vertical(mix(tint, palette::night2, 0.45), mix(tint, palette::night0, 0.82)));
  // A lighter sheen over the upper half makes the card read as a lacquered tile.
  c.fill(Shape::roundRect(g.box(6, 5, 148, 52), g.len(10)), Paint::vertical(withAlpha(0xffffffff, 0.16), withAlpha(0xffffffff, 0)));
  c.stroke(body, g.len(3), palette::gold);
  // Shrinking by the gold border's width puts this thin line directly against the border's inner
  // edge.
  c.stroke(body.grown(-g.len(3)), g.len(1), withAlpha(palette::goldDark, 0.9));
  Shape band = Shape::roundRect(g.box(8, 6, 144, 22), g.len(8));
  c.fill(band, Paint::vertical(withAlpha(palette::night0, 0.75), withAlpha(palette::night1, 0.55)));
  c.text(hero.name, g.box(8, 5, 144, 24), sized(TextStyle::Body, g.len(17), palette::goldPale, TextAlign::Centre, true));
  drawEmblem(c, hero, g.at(37, 60), g.len(58));
  // The four lines are 16 units apart; the last text box ends at 80 + 17 = 97, where the skill
  // pips begin.
  drawStatLine(c, g, 32, Pictogram::Heart, palette::heal, shownStat(hero.life));
  drawStatLine(c, g, 48, Pictogram::Sword, palette::physical, shownStat(hero.attack));
  drawStatLine(c, g, 64, Pictogram::Star, palette::spell, shownStat(hero.spell));
  drawStatLine(c, g, 80, Pictogram::Shield, palette::shield, shownStat(hero.armour));
  drawSkillPips(c, g, hero);
}

void drawHeroPortrait(Canvas& c, const HeroInfo& hero, const Rect& box) {
  // The shorter side sets borders, emblem and font sizes, while positions follow the box's real
  // width and height.
  double s = std::min(box.w, box.h);
  Colour tint = heroColour(hero.id);
  Shape frame = Shape::roundRect({box.x + 2, box.y + 2, box.w - 4, box.h - 4}, s * 0.1);
  c.shadow(frame, s * 0.04, withAlpha(0xff000000, 0.5), 0, s * 0.015);
  c.fill(frame, Paint::radial(mix(tint, palette::night3, 0.35), mix(tint, palette::night0, 0.85)));
  // The floor of 2 pixels takes over when s is below 80, so small portraits keep a visible border.
  c.stroke(frame, std::max(2.0, s * 0.025), palette::gold);
  drawEmblem(c, hero, {box.x + box.w / 2, box.y + box.h * 0.43}, s * 0.62);
  // Leaves 8% of the width free on both sides and 5% of the height below.
  Rect ribbon{box.x + box.w * 0.08, box.y + box.h * 0.76, box.w * 0.84, box.h * 0.19};
  c.fill(Shape::roundRect(ribbon, ribbon.h / 2), Paint::vertical(withAlpha(palette::night0, 0.85), withAlpha(palette::night1, 0.85)));
  c.stroke(Shape::roundRect(ribbon, ribbon.h / 2), 1.2, withAlpha(palette::gold, 0.8));
  // The text box is centred on the ribbon's middle line. In a square portrait it is slightly
  // taller than the ribbon, 0.2 against 0.19 of s.
  c.text(hero.name, {ribbon.x, ribbon.y + ribbon.h / 2 - s * 0.1, ribbon.w, s * 0.2},
         sized(TextStyle::Body, s * 0.13, palette::goldPale, TextAlign::Centre, true));
}

// A skill icon tells the skill, never its hero: everything on it comes from
// the skill's own facts (kind, further effects, reach, cooldown) and its slot,
// so that the four icons of one hero share nothing that other skills of the
// same kinds lack.
void drawSkillIcon(Canvas& c, const SkillInfo& skill, int slot, const Rect& box) {
  Colour accent = accentOf(skill.kind);
  // All offsets below are fractions of s from the box's top-left corner, so in a box that is not
  // square the contents keep to a square there, while the tile fills the whole box.
  double s = std::min(box.w, box.h);
  Shape tile = Shape::roundRect({box.x + 2, box.y + 2, box.w - 4, box.h - 4}, s * 0.16);
  c.shadow(tile, s * 0.05, withAlpha(0xff000000, 0.5), 0, s * 0.02);
  c.fill(tile, Paint::radial(mix(accent, palette::night3, 0.25), mix(accent, palette::night0, 0.8)));
  c.stroke(tile, std::max(2.0, s * 0.03), palette::gold);
  // Ends at 0.69 of s across and 0.67 down, which leaves the right edge to the chips and the
  // bottom to the dots and the pill.
  drawPictogram(c, pictogramOf(skill.kind), {box.x + s * 0.17, box.y + s * 0.15, s * 0.52, s * 0.52},
                lighter(accent, 0.55), darker(accent, 0.7));
  // The slot number, top left.
  Point badge{box.x + s * 0.2, box.y + s * 0.2};
  // Drawn after the pictogram because the two overlap: the badge reaches 0.32 of s, and the
  // pictogram starts at 0.17.
  c.fill(Shape::circle(badge, s * 0.12), Paint::solid(palette::night0));
  c.stroke(Shape::circle(badge, s * 0.12), 1.3, palette::goldLight);
  c.text(std::to_string(slot), {badge.x - s * 0.12, badge.y - s * 0.1, s * 0.24, s * 0.22},
         sized(TextStyle::Small, s * 0.15, palette::goldPale, TextAlign::Centre, false));
  // What else it does, one chip each down the right edge.
  for (std::size_t i = 0; i < std::min<std::size_t>(skill.extras.size(), 3); ++i) {
    Colour extra = accentOf(skill.extras[i]);
    // Chips start at 0.1, 0.3 and 0.5 of s. The third ends at 0.68, just above the pill at 0.73,
    // so a fourth would run into it.
    Rect chip{box.x + s * 0.73, box.y + s * (0.1 + 0.2 * static_cast<double>(i)), s * 0.18, s * 0.18};
    c.fill(Shape::roundRect(chip, s * 0.04), Paint::solid(withAlpha(palette::night0, 0.85)));
    c.stroke(Shape::roundRect(chip, s * 0.04), 1, withAlpha(extra, 0.9));
    double inset = s * 0.025;
    drawPictogram(c, pictogramOf(skill.extras[i]), {chip.x + inset, chip.y + inset, chip.w - 2 * inset, chip.h - 2 * inset}, lighter(extra, 0.35), darker(extra, 0.7));
  }
  // The reach: one dot per hero it touches, bottom left.
  for (int i = 0; i < skill.area; ++i)
    c.fill(Shape::circle({box.x + s * (0.14 + 0.085 * i), box.y + s * 0.86}, s * 0.035), Paint::solid(palette::goldPale));
  // The cooldown, bottom right, in the middle of its pill.
  CooldownPill pill = cooldownPill(box);
  Shape outline = Shape::roundRect(pill.rect, pill.rect.h / 2);
  c.fill(outline, Paint::solid(withAlpha(palette::night0, 0.85)));
  c.stroke(outline, pill.border, withAlpha(palette::goldLight, 0.8));
  platform::TextFormat format = sized(TextStyle::Small, s * 0.15, palette::goldPale, TextAlign::Centre, false);
  format.middle = true;
  c.text(cooldownText(skill), pill.rect, format);
}

// The single source of the pill's place and border; drawSkillIcon draws from it, so a change here
// moves outline and number together. A 100 × 100 box gives a pill from (58, 73) to (90, 92). Five
// reach dots end at 51.5, clear of its left edge.
CooldownPill cooldownPill(const Rect& box) {
  double s = std::min(box.w, box.h);
  return {{box.x + s * 0.58, box.y + s * 0.73, s * 0.32, s * 0.19}, 1};
}

// Tests whether a cooldown is present, not its value: a cooldown of 0 prints 0, and only a skill
// without one gets the fixed text.
std::string cooldownText(const SkillInfo& skill) {
  return skill.cooldown ? std::to_string(*skill.cooldown) : std::string("1次");
}

}  // namespace art
