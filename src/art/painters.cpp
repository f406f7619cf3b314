/*
 * Paints one frame of a clip whose picture follows from its frame number or its settings.
 * painterNamed turns a name into a function; that painter works out the facts for the frame, such
 * as an item's bonus and tier, and lays the picture out from def.rect, from back to front. Item
 * icons and tactic offers share the small lookups for accent and symbol. Painters differ on a
 * frame out of range: the countdown draws nothing, the item icon an empty slot, and the tactic
 * offer clamps.
 */
#include "art/painters.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <cmath>
#include <string>
#include <utility>

#include "art/look.h"
#include "art/pictogram.h"
#include "art/recipe_items.h"

namespace art {

namespace {

using platform::TextAlign;

Colour accentOf(Bonus b) {
  switch (b) {
    case Bonus::SpellPower: return palette::spell;
    case Bonus::Attack: return palette::physical;
    case Bonus::Armour: return palette::shield;
    case Bonus::Life: return palette::heal;
  }
  return palette::spell;
}

// The accent darkened until it reads on parchment.
Colour inkOf(Colour accent) {
  auto luminance = [](Colour c) {
    return (0.3 * platform::redOf(c) + 0.59 * platform::greenOf(c) + 0.11 * platform::blueOf(c)) / 255;
  };
  // The first step applies to any accent, even a dark one; the loop then repeats smaller steps and
  // relies on darker lowering the brightness each time to end.
  Colour c = darker(accent, 0.3);
  while (luminance(c) > 0.38) c = darker(c, 0.15);
  return c;
}

// Spell power and life look different by place: an orb and a potion on item icons, a star and a
// heart on tactic offers.
Pictogram pictogramOf(Bonus b, bool item) {
  switch (b) {
    case Bonus::SpellPower: return item ? Pictogram::Orb : Pictogram::Star;
    case Bonus::Attack: return Pictogram::Sword;
    case Bonus::Armour: return Pictogram::Shield;
    case Bonus::Life: return item ? Pictogram::Potion : Pictogram::Heart;
  }
  return Pictogram::Star;
}

const char* captionOf(Bonus b) {
  switch (b) {
    case Bonus::SpellPower: return "法术强度";
    case Bonus::Attack: return "攻击力";
    case Bonus::Armour: return "护甲";
    case Bonus::Life: return "生命值";
  }
  return "";
}

Colour tierColour(int tier) {
  switch (tier) {
    case 1: return 0xffc0834a;  // bronze
    case 2: return 0xffd8dee8;  // silver
    default: return palette::goldLight;
  }
}

void drawTierStars(Canvas& c, Point centre, int tier, double size) {
  for (int i = 0; i < tier; ++i) {
    // Centres the row on centre.x. With size 10, three stars sit at -11, 0 and 11 and two at -5.5
    // and 5.5; dividing by 2.0 keeps the half that integer division would drop.
    double x = centre.x + (i - (tier - 1) / 2.0) * size * 1.1;
    drawPictogram(c, Pictogram::Star, {x - size / 2, centre.y - size / 2, size, size}, palette::goldLight, palette::goldDark);
  }
}

Rect rectOf(const ClipDef& def) { return def.rect; }

// --- generated pictures, by frame ---

void paintHeroCard(Canvas& c, const ClipDef& def, int frame) { drawHeroCard(c, heroInfo(frame), rectOf(def)); }

void paintHeroPortrait(Canvas& c, const ClipDef& def, int frame) { drawHeroPortrait(c, heroInfo(frame), rectOf(def)); }

void paintSkillIcon(Canvas& c, const ClipDef& def, int frame) {
  // Four frames per hero: frame 6 is hero 2, slot 2. The second remainder keeps the slot in 1..4
  // for frames below 1, where % gives negative values: frame 0 becomes slot 4.
  int hero = (frame - 1) / 4 + 1, slot = ((frame - 1) % 4 + 4) % 4 + 1;
  drawSkillIcon(c, heroInfo(hero).skills[static_cast<std::size_t>(slot - 1)], slot, rectOf(def));
}

void paintEmptySlot(Canvas& c, const Rect& r) {
  Shape slot = Shape::roundRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 12);
  c.fill(slot, Paint::vertical(withAlpha(palette::night0, 0.85), withAlpha(palette::night2, 0.85)));
  c.stroke(slot, 2, withAlpha(palette::gold, 0.45));
  c.stroke(slot.grown(-5), 1, withAlpha(palette::gold, 0.2));
}

void paintItemIcon(Canvas& c, const ClipDef& def, int frame) {
  const Rect& r = def.rect;
  // Must come before itemLook, which would take frame 0 or 13 for the strongest life item.
  if (frame < 1 || frame > 12) {
    paintEmptySlot(c, r);
    return;
  }
  ItemLook look = itemLook(frame);
  Colour accent = accentOf(look.kind);
  Shape tile = Shape::roundRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 14);
  c.shadow(tile, 4, withAlpha(0xff000000, 0.5), 0, 2);
  c.fill(tile, Paint::radial(mix(accent, palette::night3, 0.55), palette::night0));
  c.stroke(tile, 3, tierColour(look.tier));
  double s = std::min(r.w, r.h);
  drawPictogram(c, pictogramOf(look.kind, true), {r.x + s * 0.2, r.y + s * 0.12, s * 0.6, s * 0.6}, accent, palette::outline);
  drawTierStars(c, {r.x + r.w / 2, r.y + r.h - s * 0.16}, look.tier, s * 0.16);
}

void paintTacticOffer(Canvas& c, const ClipDef& def, int frame) {
  const Rect& r = def.rect;
  // The frame is clamped inside tacticOffer, so this painter draws a card for any frame.
  TacticOffer offer = tacticOffer(frame);
  Colour accent = accentOf(offer.kind);
  Shape card = Shape::roundRect({r.x + 4, r.y + 3, r.w - 8, r.h - 10}, 14);
  c.shadow(card, 7, palette::shadow, 0, 4);
  c.fill(card, Paint::vertical(palette::parchment, palette::parchmentDark));
  Rect header{r.x + 4, r.y + 3, r.w - 8, 44};
  Colour band = inkOf(accent);
  c.fill(Shape::roundRect(header, 14), Paint::vertical(mix(accent, band, 0.45), band));
  // Squares off the header's lower corners: the strip is 16 high against a corner radius of 14,
  // and has the colour in which the gradient above ends.
  c.fill(Shape::roundRect({header.x, header.bottom() - 16, header.w, 16}, 0), Paint::solid(band));
  // Stroked after the header, which reaches the card's edge and would cover the border.
  c.stroke(card, 3, palette::gold);
  c.text(captionOf(offer.kind), {header.x, header.y + 9, header.w, 30},
         sized(TextStyle::Body, 19, palette::white, TextAlign::Centre, true));
  // The offsets here are plain pixels and don't scale: the box of the last line ends at 190, which
  // a clip's rect has to be tall enough for.
  Point mid{r.x + r.w / 2, r.y + 96};
  c.fill(Shape::circle(mid, 38), Paint::radial(withAlpha(accent, 0.35), withAlpha(accent, 0)));
  drawPictogram(c, pictogramOf(offer.kind, false), {mid.x - 30, mid.y - 30, 60, 60}, accent, palette::outline);
  c.text("+" + std::to_string(offer.value), {r.x, r.y + 128, r.w, 44},
         sized(TextStyle::Title, 36, inkOf(accent), TextAlign::Centre, false));
  c.text("全队加成", {r.x, r.y + 166, r.w, 24}, sized(TextStyle::Small, 14, palette::inkSoft, TextAlign::Centre, false));
}

void paintCountdown(Canvas& c, const ClipDef& def, int frame) {
  static constexpr std::array<const char*, 4> faces{"3", "2", "1", "战"};
  if (frame < 1 || frame > 4) return;
  const Rect& r = def.rect;
  Point centre = r.centre();
  double radius = std::min(r.w, r.h) / 2 - 6;
  c.shadow(Shape::circle(centre, radius), 8, palette::shadow, 0, 4);
  c.fill(Shape::circle(centre, radius), Paint::radial(palette::goldLight, palette::goldDark));
  c.fill(Shape::circle(centre, radius * 0.8), Paint::radial(palette::night3, palette::night0));
  c.stroke(Shape::circle(centre, radius * 0.8), 2, palette::goldDark);
  c.stroke(Shape::circle(centre, radius), 2, palette::goldPale);
  // The last face is a Chinese character, which fills more of its size than a digit, so it is set
  // smaller: at radius 50, 45 instead of 57.5.
  double px = frame == 4 ? radius * 0.9 : radius * 1.15;
  c.text(faces[static_cast<std::size_t>(frame - 1)], {r.x, centre.y - px * 0.66, r.w, px * 1.4},
         sized(TextStyle::Title, px, frame == 4 ? palette::danger : palette::goldLight, TextAlign::Centre, true));
}

void paintRecipeItem(Canvas& c, const ClipDef& def, int frame) {
  if (frame < 1 || frame > kRecipeItems) return;
  drawRecipeItem(c, frame, def.rect);
}

// A recipe item's name in one script ("script": "zh" or "en"), on a dark
// band so that it reads on any board.
void paintRecipeName(Canvas& c, const ClipDef& def, int frame) {
  // Any string but "en" counts as Chinese, without an error.
  bool english = def.settings.value("script", "zh") == "en";
  std::string name = english ? recipeItemNameEn(frame) : recipeItemNameZh(frame);
  // Tested before the band is filled, so a frame without a name leaves the canvas as it was.
  if (name.empty()) return;
  const Rect& r = def.rect;
  c.fill(Shape::roundRect(r, 6), Paint::solid(withAlpha(palette::night0, 0.8)));
  // The plate holds two lines of either script; a name of one line stands in its middle.
  platform::TextFormat format = sized(TextStyle::Small, english ? 11 : 13, palette::goldPale, TextAlign::Centre, false);
  format.middle = true;
  c.text(name, r, format);
}

// --- buttons: frame 1 up, frame 2 pressed ---

Rect buttonFace(const Rect& r, bool pressed) { return {r.x + 3, r.y + 2 + (pressed ? 2 : 0), r.w - 6, r.h - 8}; }

struct ButtonColours {
  Colour top, bottom, border, text;
};

ButtonColours buttonColours(const std::string& style, const std::string& where) {
  if (style == "primary") return {palette::goldLight, palette::gold, palette::goldDark, palette::ink};
  if (style == "secondary" || style == "round") return {palette::night4, palette::night2, palette::gold, palette::goldPale};
  if (style == "danger") return {0xffff7a62, 0xffc23a30, 0xff6e1610, palette::white};
  if (style == "ghost") return {0x33ffffff, 0x14ffffff, withAlpha(palette::gold, 0.7), palette::goldPale};
  throw std::invalid_argument("art library, " + where + ": unknown button style '" + style + "'");
}

void paintButton(Canvas& c, const ClipDef& def, int frame) {
  const Rect& r = def.rect;
  std::string style = def.settings.value("style", "secondary");
  ButtonColours colours = buttonColours(style, def.name);
  // Any frame other than 2 paints the raised button.
  bool pressed = frame == 2;
  Rect face = buttonFace(r, pressed);
  // A round button takes half its shorter side, which turns a square face into a disc. Others stop
  // at 14, or less on low faces: a face 30 high gets 12.
  double radius = style == "round" ? std::min(face.w, face.h) / 2 : std::min(14.0, face.h / 2.5);
  Shape body = Shape::roundRect(face, radius);
  c.shadow(body, pressed ? 2 : 5, withAlpha(0xff000000, 0.55), 0, pressed ? 1 : 3);
  Colour top = pressed ? darker(colours.top, 0.18) : colours.top;
  Colour bottom = pressed ? darker(colours.bottom, 0.18) : colours.bottom;
  c.fill(body, Paint::vertical(top, bottom));
  // The gloss over the upper 42 percent belongs to the raised state; leaving it out, with darker
  // colours, a smaller shadow and the face 2 pixels lower, makes the button look pushed in.
  if (!pressed)
    c.fill(Shape::roundRect({face.x + 3, face.y + 2, face.w - 6, face.h * 0.42}, radius * 0.8),
           Paint::vertical(withAlpha(0xffffffff, 0.35), withAlpha(0xffffffff, 0.04)));
  c.stroke(body, 2.5, colours.border);
  std::string icon = def.settings.value("icon", "");
  if (!icon.empty()) {
    auto p = pictogramNamed(icon);
    // An unknown icon shows up here, while painting, after the body is already on the canvas.
    if (!p) throw std::invalid_argument("art library, " + def.name + ": unknown icon '" + icon + "'");
    double s = std::min(face.w, face.h) * 0.56;
    drawPictogram(c, *p, {face.x + (face.w - s) / 2, face.y + (face.h - s) / 2, s, s}, colours.text, palette::outline);
  }
  std::string label = def.settings.value("label", "");
  // The presence of "labelChild" alone suppresses the label, whatever its value.
  if (!label.empty() && !def.settings.contains("labelChild")) {
    // Takes r and not face, because buttonLabel applies the same inset itself.
    ButtonLabel at = buttonLabel(r, def.settings.value("labelSize", 0.0), pressed);
    c.text(label, at.box, sized(TextStyle::Heading, at.size, colours.text, TextAlign::Centre, style != "primary"));
  }
}

}  // namespace

// Placed from buttonFace, so the box moves down with the pressed face. A rect 58 high has a face
// of 50 and gets size 23, in a box 34.5 high that starts 9.36 below the face's top. Sizes picked
// here stop at 26; one passed in isn't capped.
ButtonLabel buttonLabel(const Rect& rect, double size, bool pressed) {
  Rect face = buttonFace(rect, pressed);
  double px = size > 0 ? size : std::min(26.0, std::round(face.h * 0.46));
  return {{face.x, face.y + face.h / 2 - px * 0.68, face.w, px * 1.5}, px};
}

// Ids 1 to 6 alternate between spell power and attack, the tier rising every two; 7 to 9 are
// armour and 10 to 12 life, one tier each. The default covers 12 and also any id out of range,
// which is why paintItemIcon checks the range first.
ItemLook itemLook(int itemId) {
  switch (itemId) {
    case 1: return {Bonus::SpellPower, 1};
    case 2: return {Bonus::Attack, 1};
    case 3: return {Bonus::SpellPower, 2};
    case 4: return {Bonus::Attack, 2};
    case 5: return {Bonus::SpellPower, 3};
    case 6: return {Bonus::Attack, 3};
    case 7: return {Bonus::Armour, 1};
    case 8: return {Bonus::Armour, 2};
    case 9: return {Bonus::Armour, 3};
    case 10: return {Bonus::Life, 1};
    case 11: return {Bonus::Life, 2};
    default: return {Bonus::Life, 3};
  }
}

TacticOffer tacticOffer(int frame) {
  static constexpr std::array<TacticOffer, 10> kOffers{{{Bonus::SpellPower, 5},
                                                        {Bonus::SpellPower, 10},
                                                        {Bonus::SpellPower, 25},
                                                        {Bonus::Attack, 10},
                                                        {Bonus::Attack, 20},
                                                        {Bonus::Attack, 50},
                                                        {Bonus::Armour, 15},
                                                        {Bonus::Armour, 30},
                                                        {Bonus::Life, 50},
                                                        {Bonus::Life, 100}}};
  // Clamping makes frame 0 the first offer and frame 99 the tenth, so the index stays inside the
  // table.
  return kOffers[static_cast<std::size_t>(std::clamp(frame, 1, 10) - 1)];
}

Painter painterNamed(std::string_view name) {
  // The size 10 has to grow with a new entry; more initialisers than that don't compile.
  static constexpr std::array<std::pair<std::string_view, Painter>, 10> kPainters{{
      {"button", paintButton},
      {"heroCard", paintHeroCard},
      {"heroPortrait", paintHeroPortrait},
      {"skillIcon", paintSkillIcon},
      {"itemIcon", paintItemIcon},
      {"tacticOffer", paintTacticOffer},
      {"countdown", paintCountdown},
      {"recipeItem", paintRecipeItem},
      {"recipeName", paintRecipeName},
      {"spinnerWheel", paintSpinnerWheel},
  }};
  for (const auto& [n, p] : kPainters)
    if (n == name) return p;
  return nullptr;
}

}  // namespace art
