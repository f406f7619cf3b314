// The countdown, the skill tips and the rules screen.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/battle/battle_texts.h"
#include "game/battle/daojs.h"
#include "game/battle/gamesms.h"
#include "game/velk/hero_table.h"

using game::battletext::skillTip;

TEST(Countdown, ShowsFacesOneToFourASecondEachThenTakesItselfOff) {
  testsupport::Harness h(1);
  auto holder = std::make_shared<platform::DisplayObject>("holder");
  platform::stage().addChild(holder);
  auto countdown = std::make_shared<game::daojs>();
  holder->addChild(countdown);
  // 30 frames a second: each face shows from the frame its second starts.
  std::vector<int> faces;
  // With this first frame the faces are read at frames 1, 31, 61 and 91, and checked again 28
  // frames later at 29, 59, 89 and 119. The last second skips the two-frame step, which leaves
  // exactly one frame to the end at 120.
  h.frames(1);
  for (int second = 1; second <= 4; ++second) {
    faces.push_back(countdown->currentFrame());
    h.frames(28);
    EXPECT_EQ(countdown->currentFrame(), second) << "still the same face at the end of its second";
    if (second < 4) h.frames(2);
  }
  EXPECT_EQ(faces, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(countdown->parent(), holder.get());
  h.frames(1);  // 4 s after its creation
  EXPECT_EQ(countdown->parent(), nullptr);
  EXPECT_EQ(countdown->currentFrame(), 4) << "face 5 is never shown";
  // The local pointer keeps the countdown alive off the stage, so its timer has to be stopped as
  // well as the clip removed.
  EXPECT_FALSE(countdown->timsta->running());
}

TEST(SkillTips, ReadByReadinessAndWhomTheSkillMayTarget) {
  struct Case {
    velk::Num jf;
    velk::Num jncd;
    std::optional<std::string> tip;
    std::optional<std::string> bare;
  };
  // A cooldown of 0 makes the skill ready, and jf then picks the text: absent for opponents, 1 for
  // the caster, 2 for the own side, 3 for everyone, and 7 yields no tip at all. With a cooldown of
  // 3 or an absent one, the text is the same whatever jf holds.
  const Case cases[] = {
      {velk::Num(), 0, "提示：此技能只能向对手释放，技能CD时间0", "提示：此技能只能向对手释放，"},
      {1, 0, "提示：此技能只能给自己使用，技能CD时间0", "提示：此技能只能给自己使用，"},
      {2, 0, "提示：此技能只能已方使用（包括施法者），技能CD时间0", "提示：此技能只能已方使用（包括施法者），"},
      {3, 0, "提示：此技能可向全体人员使用，技能CD时间0", "提示：此技能可向全体人员使用，"},
      {7, 0, std::nullopt, std::nullopt},
      {2, 3, "提示：此技能目前不能使用．技能CD时间3", "提示：此技能目前不能使用．"},
      {velk::Num(), velk::Num(), "提示：此技能目前不能使用．技能CD时间—", "提示：此技能目前不能使用．"},
  };
  for (const Case& c : cases) {
    velk::Hero hero = velk::herobject::hero(12);
    hero.skill(3).jf = c.jf;
    hero.skill(3).jncd = c.jncd;
    SCOPED_TRACE(c.jf.toString() + " / " + c.jncd.toString());
    EXPECT_EQ(skillTip(hero, 3), c.tip);
    // The third argument false drops the cooldown part, leaving the sentence up to its last
    // punctuation mark.
    EXPECT_EQ(skillTip(hero, 3, false), c.bare);
  }
}

TEST(RulesScreen, ShowsTheRulesAtFullSizeAndAnswersNothing) {
  testsupport::Harness h(1);
  auto screen = std::make_shared<game::gamesms>();
  platform::stage().addChild(screen);
  ASSERT_EQ(screen->notice->parent(), screen.get());
  EXPECT_DOUBLE_EQ(screen->notice->scaleX(), 1);
  EXPECT_EQ(screen->notice->ggnl().text(), game::battletext::kRules);
  // The coins exist as members but are not placed in any parent, so only the notice is seen.
  for (const auto& coin : screen->cards) EXPECT_EQ(coin->parent(), nullptr);
  // Both names are tapped to show that neither closes the notice nor takes the screen off the
  // stage.
  h.tap("nexta");
  h.tap("quitGameBtn");
  EXPECT_EQ(screen->notice->parent(), screen.get());
  EXPECT_EQ(screen->parent(), &platform::stage());
}
