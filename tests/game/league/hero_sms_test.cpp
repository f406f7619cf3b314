// The hero gallery, opened the way the automation opens it.
#include <gtest/gtest.h>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/league/HeroSms.h"
#include "game/league/league_screens.h"
#include "game/shell/shell_fixture.h"
#include "game/velk/hero_table.h"

using game::IndexState;

namespace {

struct Gallery {
  Gallery() {
    // The driver hooks and the league screens are registered before the script runs, because its
    // open command asks for the screen by name.
    game::installDriverHooks(run.h.driver().hooks());
    game::registerLeagueScreens();
    run.h.frames(2);
    run.h.script("open HeroSms\nwait 5000\n");
    // The screen is found by its type among the root's children. It stays null if the script did
    // not open it, which the first test asserts before using it.
    for (const auto& c : run.root->children())
      if (auto* g = dynamic_cast<game::HeroSms*>(c.get())) screen = g;
  }
  shelltest::RootRun run;
  game::HeroSms* screen = nullptr;
};

}  // namespace

TEST(HeroGallery, ShowsHeroes1To24FromTopLeftToBottomRight) {
  Gallery g;
  ASSERT_NE(g.screen, nullptr);
  auto& first = dynamic_cast<Coins&>(g.run.h.find("h1"));
  auto& last = dynamic_cast<Coins&>(g.run.h.find("h24"));
  EXPECT_EQ(first.currentFrame(), 1);
  EXPECT_DOUBLE_EQ(first.x(), 0);
  EXPECT_DOUBLE_EQ(first.y(), 0);
  EXPECT_EQ(last.currentFrame(), 24);
  EXPECT_DOUBLE_EQ(last.x(), 750);
  EXPECT_DOUBLE_EQ(last.y(), 300);
  EXPECT_NEAR(last.scaleX(), 0.8, 1e-9);
}

TEST(HeroGallery, ACardTapSlidesThePanelInWithTheHeroAndChangesNothingShared) {
  Gallery g;
  // Both the state in memory and the store are taken, so browsing the gallery can't change either
  // one unnoticed.
  const std::string before = IndexState::dump() + IndexState::dumpStore();
  g.run.h.tap("h6");
  auto& panel = *g.screen->Sm;
  // The tap puts the panel at its starting place off to the left; the slide to -181 needs the wait
  // that follows.
  EXPECT_DOUBLE_EQ(panel.x(), -1571);
  g.run.h.wait(1000);
  EXPECT_DOUBLE_EQ(panel.x(), -181);
  const velk::Hero& hero = velk::herobject::hero(6);
  EXPECT_EQ(panel.namea().text(), "名称:" + *hero.name);
  EXPECT_EQ(panel.fq().text(), "法强:—") << "hero 6 has no spell power";
  // The fourth skill picture of hero 6 is frame 4 * 6 = 24.
  EXPECT_EQ(panel.jnd().currentFrame(), 4 * 6);
  EXPECT_TRUE(dynamic_cast<Coins&>(g.run.h.find("h6")).seld().visible());
  g.run.h.tap("jnd");
  EXPECT_EQ(panel.yxsm().text(), *hero.skill(4).jntext);
  // Another card while the panel is open: the new hero at once, the slide again.
  g.run.h.tap("h1");
  EXPECT_EQ(panel.namea().text(), "名称:" + *velk::herobject::hero(1).name);
  // The second card starts the slide over, so the panel must be given time to arrive again before
  // its close button is tapped.
  EXPECT_DOUBLE_EQ(panel.x(), -1571);
  g.run.h.wait(1000);
  g.run.h.tap("quita");
  EXPECT_EQ(panel.parent(), nullptr);
  EXPECT_EQ(IndexState::dump() + IndexState::dumpStore(), before);
}

TEST(HeroGallery, QuitFadesOutOverOneFrame) {
  Gallery g;
  g.run.h.tap("quitGameBtn");
  // After two frames the gallery has gone from the root, which is down to a single child.
  g.run.h.frames(2);
  EXPECT_EQ(g.run.root->numChildren(), 1);
}
