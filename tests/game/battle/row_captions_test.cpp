// The captions of the battle rows ("玩家一" and "玩家二" in the quick match,
// "我方" and "对手" in the league and online battles) stay readable: no card
// and no flying skill card ever covers or touches them, while the cards pop
// in, while skill cards grow and fly to any card from either row, and through
// a whole automatic battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/backdrop.h"
#include "battle_fixture.h"
#include "game/allmc/coins.h"
#include "game/allmc/motions.h"
#include "game/allmc/skill_card.h"
#include "game/battle/game.h"
#include "game/battle/gamepk.h"

using battletest::BattleRun;
using battletest::CardRef;
using battletest::Side;

namespace {

constexpr double kClearance = 2;  // pixels between a caption and any card

bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

platform::Rect grown(const platform::Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool isCard(const platform::DisplayObject& o) { return dynamic_cast<const Coins*>(&o) != nullptr; }
bool isSkillCard(const platform::DisplayObject& o) { return dynamic_cast<const agjmb*>(&o) != nullptr; }
// A skill card that has not set off yet: it grows beside the board.
bool beforeItsFlight(const platform::DisplayObject& o) { return o.y() == 280 && (o.x() == 250 || o.x() == 750); }

// The captions are drawn above every card and skill card; the cards, and the
// skill cards while they grow in their places beside the board, keep clear
// of them (the skill cards' flights pass beneath them).
void expectCaptionsClear(const game::BattleScreen& screen, const std::string& when) {
  const art::RowCaptions captions = art::battleRowCaptions({0, 0, 1024, 768});
  const auto& children = screen.children();
  const auto layer = std::find_if(children.begin(), children.end(),
                                  [](const platform::DisplayPtr& c) { return c->name() == "rowCaptions"; });
  ASSERT_NE(layer, children.end()) << when;
  EXPECT_TRUE((*layer)->visible()) << when;
  for (auto it = children.begin(); it != children.end(); ++it) {
    const platform::DisplayObject& child = **it;
    if (!isCard(child) && !isSkillCard(child)) continue;
    EXPECT_LT(it, layer) << when << ": " << child.name() << " is drawn above the captions";
    if (!child.visible() || child.alpha() <= 0 || (isSkillCard(child) && !beforeItsFlight(child))) continue;
    const platform::Rect box = child.bounds(&screen);
    for (const auto& [name, caption] : {std::pair{"top", captions.top}, std::pair{"bottom", captions.bottom}}) {
      EXPECT_FALSE(overlap(grown(caption, kClearance), box))
          << when << ": " << child.name() << " at " << box.x << ", " << box.y << " (" << box.w << " × " << box.h
          << ") reaches the " << name << " caption";
    }
  }
}

void runChecking(testsupport::Harness& h, const game::BattleScreen& screen, int frames, const std::string& when) {
  for (int i = 0; i < frames; ++i) {
    h.frames(1);
    expectCaptionsClear(screen, when + ", frame " + std::to_string(i + 1));
    if (::testing::Test::HasFailure()) return;
  }
}

// A quick match whose skill cards the test sends off.
class CastingMatch : public game::gamepk {
 public:
  using game::BattleScreen::showCast;
};

TEST(RowCaptions, ClearOfTheCardsPoppingInAndOfEveryFlightFromEitherRow) {
  BattleRun run;
  auto screen = run.open<CastingMatch>();
  runChecking(run.h, *screen, 6 * 30, "the cards pop in");
  for (auto caster : {allmc::CasterRow::Bottom, allmc::CasterRow::Top})
    for (Side side : {Side::Bottom, Side::Top})
      for (int p = 0; p < 5; ++p) {
        screen->showCast({caster == allmc::CasterRow::Bottom ? Side::Bottom : Side::Top, 0, 1,
                          battle::TargetKind::Opponent, {side, p}});
        const std::string when = std::string(caster == allmc::CasterRow::Bottom ? "bottom" : "top") +
                                 " row's skill card to " + battletest::cardName({side, p});
        runChecking(run.h, *screen, 5 * 30, when);
      }
}

TEST(RowCaptions, ClearThroughAWholeAutomaticLeagueBattle) {
  BattleRun run(7);
  auto screen = run.open<game::game>();
  battletest::startBattle(run.h, *screen);
  const double frameMs = 1000.0 / 30;
  for (double ms = 0; ms < 30 * 60 * 1000 && !screen->gameover(); ms += frameMs) {
    if (screen->picker() && battletest::onScreen(*screen->picker(), *screen) && !platform::isTweening(*screen->picker()))
      run.h.tap("jiaA");
    run.h.frames(1);
    expectCaptionsClear(*screen, "at " + std::to_string(static_cast<int>(ms)) + " ms");
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_TRUE(screen->gameover()) << "the battle ended";
}

}  // namespace
