// Every skill text, role text and item text of the game's data, laid out in
// every text box of the art library that shows such texts (the panels' text
// area, the flying skill card's description), stays inside its box: no
// glyph passes the right edge, none is cut off at the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art/library.h"
#include "game/velk/hero_table.h"
#include "platform/display/text_field.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

struct TextBox {
  std::string where;  // clip/child
  const platform::TextField* field;
};

// The text children that show skill, role and item texts.
bool showsDataTexts(const std::string& name) { return name == "yxsm" || name == "jnsm"; }

void collectBoxes(const platform::DisplayObject& object, const std::string& clip, std::vector<TextBox>& out) {
  for (const auto& child : object.children()) {
    if (auto* field = dynamic_cast<const platform::TextField*>(child.get()); field && showsDataTexts(field->name()))
      out.push_back({clip + "/" + field->name(), field});
    collectBoxes(*child, clip, out);
  }
}

std::vector<std::string> dataTexts() {
  std::vector<std::string> texts;
  for (int id = 1; id <= 111; ++id) {
    const velk::Hero& hero = velk::herobject::hero(id);
    if (hero.yxsm) texts.push_back(*hero.yxsm);
    for (int slot = 1; slot <= 4; ++slot)
      if (hero.skill(slot).jntext) texts.push_back(*hero.skill(slot).jntext);
  }
  for (const velk::Item& item : velk::daojue::all())
    if (item.sm) texts.push_back(*item.sm);
  return texts;
}

TEST(PanelTextLayout, EveryDataTextStaysInsideEveryBoxThatShowsIt) {
  platform::installTextRasterizer();
  std::vector<std::shared_ptr<platform::Clip>> clips;
  std::vector<TextBox> boxes;
  for (const auto& name : art::clipNames()) {
    clips.push_back(art::build(name));
    collectBoxes(*clips.back(), name, boxes);
  }
  std::set<std::string> names;
  for (const auto& box : boxes) names.insert(box.where);
  ASSERT_TRUE(names.count("sm/yxsm") && names.count("sms/yxsm") && names.count("agjmb/jnsm") && names.count("djsm/yxsm"));

  const std::vector<std::string> texts = dataTexts();
  ASSERT_GE(texts.size(), 111u * 5);
  std::vector<const platform::TextField*> checked;  // one of each size and format
  for (const auto& box : boxes) {
    const auto& field = *box.field;
    const int width = static_cast<int>(field.width()), height = static_cast<int>(field.height());
    auto alike = [&](const platform::TextField* f) {
      return f->width() == field.width() && f->height() == field.height() && f->format() == field.format();
    };
    if (std::any_of(checked.begin(), checked.end(), alike)) continue;
    checked.push_back(&field);
    for (const std::string& text : texts)
      for (const auto& line : platform::layOutText(text, field.format(), width)) {
        EXPECT_TRUE(line.box.x >= 0 && line.box.right() <= width && line.box.y >= 0 && line.box.bottom() <= height)
            << box.where << " (" << width << " × " << height << "): the line \"" << line.text << "\" of \"" << text
            << "\" lies at x " << line.box.x << ".." << line.box.right() << ", y " << line.box.y << ".."
            << line.box.bottom();
      }
  }
}

}  // namespace
