// The league hub's set-up, its buttons, its notice and the round popup.
#include <gtest/gtest.h>

#include "game/league/lspm.h"
#include "game/league/season.h"
#include "game/minigames/yxzjn.h"
#include "hub_fixture.h"

using game::IndexState;
using hubtest::HubRun;
using hubtest::SavedRun;

namespace {

// Counts direct children only, which is enough to show whether a repeated set-up or press has left
// a duplicate on the hub.
int childrenNamed(const platform::DisplayObject& parent, const std::string& name) {
  int n = 0;
  for (const auto& c : parent.children()) n += c->name() == name;
  return n;
}

// The last child is the topmost one, so this tells which screen or popup was opened last. It gives
// an empty string for no children, because back() needs at least one.
std::string lastChildClass(const platform::DisplayObject& parent) {
  return parent.numChildren() ? parent.children().back()->className() : "";
}

}  // namespace

TEST(HubSetUp, LaysTwelveNamedSlotsAndTheTeamInPlace) {
  SavedRun saved;
  saved.items = {5, 9, 5};
  HubRun run(saved);
  auto& hub = run.hub();
  ASSERT_EQ(hub.eggArrs.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    auto& slot = *hub.eggArrs[static_cast<std::size_t>(i)];
    EXPECT_EQ(slot.name(), "slot" + std::to_string(i + 1));
    // Four slots to a row, 100 apart, and rows 80 apart. For i = 6 the column is 2 and the row 1,
    // which puts slot7 at 450, 140; the division by 4 must stay an integer one.
    EXPECT_DOUBLE_EQ(slot.x(), 250 + 100 * (i % 4)) << slot.name();
    EXPECT_DOUBLE_EQ(slot.y(), (i / 4) * 80 + 60) << slot.name();
    // Slots beyond the owned items show frame 25.
    EXPECT_EQ(slot.currentFrame(), i < 3 ? saved.items[static_cast<std::size_t>(i)] : 25) << slot.name();
  }
  ASSERT_EQ(hub.eggArr.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    auto& card = *hub.eggArr[static_cast<std::size_t>(i)];
    EXPECT_EQ(card.name(), "team" + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(card.x(), 150 + 170 * i);
    EXPECT_DOUBLE_EQ(card.y(), 410);
    EXPECT_EQ(card.currentFrame(), 31 + i);
  }
  EXPECT_TRUE(run.noticeShown());
  // rfind with position 0 finds the text only at the very start, so this checks the opening of the
  // notice and leaves the rest free.
  EXPECT_EQ(run.noticeText().rfind("欢迎来到岩翎竞会卡牌联赛，请购买起始的五位英雄．做为你的联赛阵容．如果你喜欢这个游戏,", 0),
            0u);
}

TEST(HubSetUp, RunAgainReplacesSlotsAndCardsAndKeepsOneFrameHandler) {
  HubRun run;
  auto& hub = run.hub();
  run.closeNotice();
  // Two further set-ups after the one from the play button. Old slots, cards and handlers must be
  // replaced each time, or they would pile up.
  hub.creat();
  hub.creat();
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(childrenNamed(hub, "slot" + std::to_string(i)), 1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(childrenNamed(hub, "team" + std::to_string(i)), 1);
  EXPECT_TRUE(run.noticeShown()) << "the welcome comes with every set-up";
  // One handler: one result books one round.
  IndexState::pdsy = 1;
  run.h().frames(1);
  EXPECT_EQ(IndexState::Lslc, 1);
}

TEST(HubSetUp, TheTierLabelShowsTheLoadedTierWithoutAPressOfBegin) {
  SavedRun saved;
  // Not the default tier, so a label left at its starting text would not pass.
  saved.tier = 3;
  HubRun run(saved);
  EXPECT_EQ(run.hub().lsjf().lsjb().text(), "国家级联赛");
}

TEST(HubSetUp, BeforeTheSetUpOnlyTheHeroButtonAnswers) {
  shelltest::RootRun run;
  run.h.frames(2);
  auto& hub = *run.root->Lianshai;
  // The hub is put on the root directly, without play being pressed, so its set-up has not run and
  // the buttons named below must stay dead.
  run.root->addChild(run.root->Lianshai);
  for (const char* button : {"Begin", "Kpsc", "Fubeng", "WEBGAME", "jhHero", "goumaiDJ"}) run.h.tap(button);
  EXPECT_EQ(hub.newggsel->parent(), nullptr);
  EXPECT_EQ(hub.newggb->parent(), nullptr);
  EXPECT_EQ(hub.newggbgb->parent(), nullptr);
  run.h.tap("btnHero");
  EXPECT_EQ(lastChildClass(hub), "yxzjn");
}

struct PopupCase {
  const char* name;
  int tier;
  int round;
  int opponent;
  const char* label;
};

class RoundPopup : public testing::TestWithParam<PopupCase> {};

// Begin must give the same opponent in three places: the popup's text, the index in bjf and the
// team list of the tier. It also marks the match as pending by setting bsks to 1.
TEST_P(RoundPopup, NamesTheRoundsOpponentUnderTheTierLabel) {
  const PopupCase& c = GetParam();
  SavedRun saved;
  saved.tier = c.tier;
  saved.round = c.round;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("Begin");
  auto& hub = run.hub();
  EXPECT_EQ(hub.lsjf().lsjb().text(), c.label);
  EXPECT_EQ(hub.newggsel->ggnl().text(), "此轮对阵为：" + league::tierTeams(c.tier)[static_cast<std::size_t>(c.opponent)]);
  EXPECT_EQ(hub.bjf, c.opponent);
  EXPECT_EQ(hub.bsks, 1);
}

// Rounds count from 0. The first seven meet the team of the same index, and the eighth, stored as
// 7, goes back to team 0 instead of running on to index 7.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundPopup,
    testing::Values(PopupCase{"FirstRound", 1, 0, 0, "网吧级联赛"}, PopupCase{"SecondRound", 2, 1, 1, "省级联赛"},
                    PopupCase{"SeventhRound", 3, 6, 6, "国家级联赛"},
                    PopupCase{"EighthRoundMeetsTeamZero", 4, 7, 0, "国际级联赛"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundPopupMend, EighthRoundAfterTheSeventhsPopupStillNamesTeamZero) {
  SavedRun saved;
  // Round 6 leaves bjf at 6. The next popup must work out its opponent afresh and must not carry
  // that value into the eighth round.
  saved.round = 6;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("Begin");
  run.h().wait(1000);
  run.h().tap("nexta");
  run.h().tap("quitGameBtn");
  // The round is moved on by hand, since quitting the battle is not what this test is about.
  IndexState::Lslc = 7;
  run.h().tap("Begin");
  EXPECT_EQ(run.hub().newggsel->ggnl().text(), "此轮对阵为：" + IndexState::lsJBa[0]);
  EXPECT_EQ(run.hub().bjf, 0);
}

TEST(RoundPopup, PressedTwiceOpensOnePopupAndOneBattle) {
  HubRun run;
  run.closeNotice();
  auto& hub = run.hub();
  run.h().tap("Begin");
  platform::Event press;
  // Called directly, because the open popup may lie over the button and a tap would then not reach
  // the handler.
  hub.Beginfun(press);
  EXPECT_EQ(childrenNamed(hub, hub.newggsel->name()), 1);
  run.h().wait(1000);
  run.h().tap("nextb");
  EXPECT_EQ(lastChildClass(hub), "fbgame");
  // Opening the battle clears the pending mark, so the popup's buttons can't open a second one for
  // the same match.
  EXPECT_EQ(hub.bsks, 0);
  run.h().tap("quitGameBtn");
  const int before = hub.numChildren();
  hub.delthiss(press);
  EXPECT_EQ(hub.numChildren(), before) << "no match pending: the buttons only close the popup";
}

TEST(HubNoticeMend, ConfirmingANoticeWhileAMatchIsPendingOnlyClosesIt) {
  HubRun run;
  run.closeNotice();
  auto& hub = run.hub();
  run.h().tap("Begin");
  run.h().wait(1000);
  // The notice is raised while bsks is still 1. Its confirm button has the same name as the
  // popup's first button, so it must not be taken for the start of the match.
  run.hub().notice("任何提示");
  run.h().wait(1000);
  run.h().tap("nexta");  // the notice is on top of the popup
  EXPECT_FALSE(run.noticeShown());
  EXPECT_EQ(lastChildClass(hub), "ggbsel") << "no battle opened";
  EXPECT_EQ(hub.bsks, 1);
  // The match has to survive the notice: the same tap, now reaching the popup, opens the battle.
  run.h().tap("nexta");  // now the popup's own first button
  EXPECT_EQ(lastChildClass(hub), "game");
}

TEST(HubButtons, TheLadderIsRefusedBelowTierTwo) {
  // The default saved run is at tier 1, the one below the ladder's minimum.
  HubRun run;
  run.closeNotice();
  run.h().tap("WEBGAME");
  EXPECT_TRUE(run.noticeShown());
  EXPECT_EQ(run.noticeText(),
            "你现在还停留在网吧级联赛,升级至下一级省级联赛,才可以进行联机模式,这是为了让你的英雄得到加强,"
            "网络游戏才会更有意思.");
}

TEST(HubButtons, FromTierTwoTheLadderIsNotRefused) {
  SavedRun saved;
  saved.tier = 2;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("WEBGAME");
  // Tier 2 is the lowest that gets through; the test asks only that no refusal notice appears.
  EXPECT_FALSE(run.noticeShown());
}

TEST(HubButtons, TheHeroButtonOpensAFreshQuizEachTime) {
  HubRun run;
  run.closeNotice();
  run.h().tap("btnHero");
  auto* first = run.hub().children().back().get();
  EXPECT_EQ(first->className(), "yxzjn");
  platform::Event press;
  // Called directly, since the first quiz already covers the hub. The topmost child must then be a
  // new object and not the one opened before.
  run.hub().llkfun(press);
  EXPECT_NE(run.hub().children().back().get(), first);
}
