// The texts on the skill icons, drawn from the game's hero table as the
// quiz's cells show them: every icon's cooldown stands whole inside its
// pill, clear of the pill's border, and no text of an icon is cut.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/hero_info.h"
#include "art/library.h"
#include "art/painters.h"
#include "game/shell/hero_facts.h"
#include "support/text_ink.h"

namespace {

constexpr int kIcons = 4 * art::kHeroes;

// One skill icon drawn into a surface of its own, with or without its texts.
platform::Surface drawnIcon(int frame, const platform::Rect& box) {
  const int hero = (frame - 1) / 4 + 1, slot = (frame - 1) % 4 + 1;
  platform::Surface icon(static_cast<int>(box.w), static_cast<int>(box.h));
  art::Canvas canvas(icon, {box.x, box.y});
  art::drawSkillIcon(canvas, art::heroInfo(hero).skills[static_cast<std::size_t>(slot - 1)], slot, box);
  return icon;
}

// The pixels of the pill that its text changed and that lie on the pill's
// border or outside it.
int inkOffTheInside(const platform::Surface& withText, const platform::Surface& without, const art::CooldownPill& pill,
                    const platform::Rect& box) {
  art::Shape outline = art::Shape::roundRect(pill.rect, pill.rect.h / 2);
  int off = 0;
  for (int y = 0; y < withText.height; ++y) {
    std::vector<double> xs(static_cast<std::size_t>(withText.width)), distances(xs.size());
    for (int x = 0; x < withText.width; ++x) xs[static_cast<std::size_t>(x)] = box.x + x + 0.5;
    const double row = box.y + y + 0.5;
    if (row < pill.rect.y - 1 || row > pill.rect.bottom() + 1) continue;
    outline.distances({row, xs.data(), withText.width}, distances.data());
    for (int x = 0; x < withText.width; ++x) {
      const double px = xs[static_cast<std::size_t>(x)];
      if (px < pill.rect.x - 1 || px > pill.rect.right() + 1) continue;
      if (withText.at(x, y) != without.at(x, y) && distances[static_cast<std::size_t>(x)] > -pill.border) ++off;
    }
  }
  return off;
}

class SkillIconPills : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::setHeroInfoProvider(game::heroInfo); }
  static void TearDownTestSuite() { art::setHeroInfoProvider({}); }
};

TEST_F(SkillIconPills, EveryCooldownStandsWholeInsideItsPill) {
  const platform::Rect box = art::definition("jnku").rect;
  const art::CooldownPill pill = art::cooldownPill(box);
  std::map<std::string, int> pills;  // the icons checked, by their pill's text
  for (int frame = 1; frame <= kIcons; ++frame) {
    std::vector<testsupport::TextDraw> draws;
    platform::Surface withText = [&] {
      testsupport::TextDrawRecorder recorder;
      platform::Surface icon = drawnIcon(frame, box);
      draws = recorder.take();
      return icon;
    }();
    platform::Surface without = drawnIcon(frame, box);  // no font installed: the icon alone
    ASSERT_EQ(draws.size(), 2u) << "the slot number and the cooldown, frame " << frame;
    for (const auto& draw : draws) EXPECT_EQ(testsupport::cutGlyphs(draw), "") << "frame " << frame << " '" << draw.text << "'";
    const std::string& cooldown = draws.back().text;
    EXPECT_EQ(cooldown, art::cooldownText(art::heroInfo((frame - 1) / 4 + 1).skills[static_cast<std::size_t>((frame - 1) % 4)]));
    EXPECT_EQ(inkOffTheInside(withText, without, pill, box), 0) << "frame " << frame << ": '" << cooldown << "' on the pill's border";
    ++pills[cooldown];
  }
  EXPECT_GT(pills["1次"], 0) << "skills that serve once a battle are among them";
  EXPECT_GT(pills.size(), 10u) << "and cooldowns of many lengths";
}

}  // namespace
