// Every hero of the table, shown in a battle's hero panel as it stands in the
// table (bottom row) and with the top row's tier bonus (which leaves a hero
// without spell power without a number there), reads as the hero cards do:
// no programming word in any text, tab, tip or life read-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/battle/game.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"

using battletest::BattleRun;
using battletest::cardName;
using battletest::CardRef;
using battletest::kTabs;
using battletest::Side;

namespace {

constexpr int kHeroes = 111;

// A word that a player should never read.
std::string programmingWordIn(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"undefined", "nan", "inf"})
    if (lower.find(word) != std::string::npos) return word;
  return {};
}

std::vector<velk::Hero> heroesFrom(int first) {
  std::vector<velk::Hero> row;
  for (int i = 0; i < 5; ++i) row.push_back(velk::deepCopy(velk::herobject::hero((first - 1 + i) % kHeroes + 1)));
  return row;
}

class HeroPanelTexts : public ::testing::Test {
 protected:
  // Both rows hold the five heroes from `first` on, the top row with the
  // tier bonus, as a battle's set-up leaves them.
  void seat(int first) {
    auto& engine = screen->engine();
    engine.restart(engine.rules(), heroesFrom(first), heroesFrom(first), 4, 0);
    for (Side side : {Side::Bottom, Side::Top})
      for (int p = 0; p < 5; ++p) screen->card({side, p}).gotoAndStop(screen->record({side, p}).ID.toInt());
    run.h.frames(1);
  }

  void expectReadable(const std::string& text, const std::string& where) {
    EXPECT_EQ(programmingWordIn(text), "") << where << ": " << text;
  }

  // Opens the card's panel, taps each skill tab, and reads every text.
  void readPanel(CardRef card) {
    const std::string where = cardName(card) + " hero " + std::to_string(screen->record(card).ID.toInt());
    run.h.tap(cardName(card));
    auto& panel = *screen->Sm;
    for (auto* field : {&panel.namea(), &panel.smz(), &panel.gjl(), &panel.fq(), &panel.hj(), &panel.wd(), &panel.yxsm()})
      expectReadable(field->text(), where + " " + field->name());
    for (const char* tab : kTabs) {
      run.h.tap(tab);
      expectReadable(panel.yxsm().text(), where + " " + tab);
      expectReadable(screen->shimbA->ggnl().text(), where + " tip of " + tab);
    }
    expectReadable(screen->card(card).xl().text(), where + " life read-out");
    run.h.tap("quita");
  }

  BattleRun run{3, 4};
  std::shared_ptr<game::game> screen = run.open<game::game>();
};

TEST_F(HeroPanelTexts, EveryHeroReadsWithoutAProgrammingWordInBothRows) {
  for (int first = 1; first <= kHeroes; first += 5) {
    seat(first);
    for (Side side : {Side::Bottom, Side::Top})
      for (int p = 0; p < 5; ++p) readPanel({side, p});
  }
  const velk::Hero& withoutSpellPower = velk::herobject::hero(6);
  ASSERT_FALSE(withoutSpellPower.fq.present());
  seat(6);
  run.h.tap("b1");
  EXPECT_EQ(screen->Sm->fq().text(), "法强:—") << "after the tier bonus, as the card shows it";
  run.h.tap("a1");
  EXPECT_EQ(screen->Sm->fq().text(), "法强:—");
}

// A skill that serves once a battle has no remaining cooldown once used; its
// tip ends as a missing number reads.
TEST_F(HeroPanelTexts, TheTipOfASpentOnceABattleSkillEndsInADash) {
  seat(1);
  ASSERT_FALSE(velk::herobject::hero(1).skill(3).jncdsx.present());
  screen->engine().row(Side::Bottom)[0].skill(3).jncd = velk::Num();
  run.h.tap("a1");
  run.h.tap("jnc");
  EXPECT_EQ(screen->shimbA->ggnl().text(), "提示：此技能目前不能使用．技能CD时间—");
}

}  // namespace
