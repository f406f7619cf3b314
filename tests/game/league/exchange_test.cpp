// The hub's hero panel and the hero exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/allmc/info_panels.h"
#include "hub_fixture.h"
#include "platform/system/random.h"

using game::IndexState;
using shelltest::rosterIds;
using hubtest::HubRun;
using hubtest::onFile;
using hubtest::SavedRun;

namespace {

// The player opens the exchange box and confirms it.
void confirmExchange(HubRun& run) {
  // The box needs time to open before its confirm button is tapped, hence the wait between the two
  // taps. By the time this returns the price has been paid and an offer is waiting, but the team
  // is unchanged until one of the pick buttons is tapped.
  run.h().tap("jhHero");
  run.h().wait(1000);
  run.h().tap("nexta");
}

}  // namespace

// --- candidates -----------------------------------------------------------------------

TEST(ExchangeCandidates, HeroesOneTo110WithoutTheTeam) {
  // Hero 111 lies outside the pool of 1 to 110, so leaving it out costs nothing: 110 less the four
  // team members 1, 2, 50 and 110 gives 106. The second team lies wholly inside the pool, which
  // gives 110 - 5 = 105.
  const auto team = hubtest::roster({1, 2, 50, 110, 111});
  const std::vector<int> ids = game::lianshai::exchangeCandidates(team);
  EXPECT_EQ(ids.size(), 106u);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  for (int out : {1, 2, 50, 110, 111}) EXPECT_EQ(std::count(ids.begin(), ids.end(), out), 0) << out;
  EXPECT_EQ(game::lianshai::exchangeCandidates(hubtest::roster({31, 32, 33, 34, 35})).size(), 105u);
}

TEST(ExchangeCandidates, EveryDrawIsACandidateAndTheFirstAndLastComeUp) {
  // The team holds both ends of the pool, 1 and 110, so the lowest and highest heroes that can be
  // offered move in to 2 and 109. An off-by-one at either end of the draw would show here.
  const auto team = hubtest::roster({1, 31, 32, 110, 60});
  const std::vector<int> ids = game::lianshai::exchangeCandidates(team);
  // The fixed seed makes the run repeatable. With 105 candidates, 5000 even draws offer a hero
  // about 48 times on average, so one that is missing at the end points to a fault in the draw and
  // not to bad luck.
  platform::Random random(3);
  std::set<int> offered;
  for (int i = 0; i < 5000; ++i) {
    const int id = game::lianshai::drawOffer(team, random);
    // The binary search relies on the candidates being in ascending order, which the test above
    // checks.
    ASSERT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id;
    offered.insert(id);
  }
  // Since all draws were candidates, equal sizes mean that the whole list has come up.
  EXPECT_EQ(offered.size(), ids.size());
  EXPECT_EQ(*offered.begin(), 2);
  EXPECT_EQ(*offered.rbegin(), 109);
}

// --- paying and picking -------------------------------------------------------------------

TEST(Exchange, WithExactly2000TheConfirmStoresNoGoldLeftAndThePickStoresGoldTeamAndCollectionTogether) {
  SavedRun saved;
  // Exactly the price, so a test for more than 2000 in place of at least 2000 would fail here.
  saved.gold = 2000;
  HubRun run(saved);
  run.closeNotice();
  // Taken from the file before the exchange starts, to show later that the confirm stores the gold
  // alone and leaves the team as it was.
  const std::string teamOnFile = platform::encodeJson(onFile(run, "heroarr"));
  run.h().tap("jhHero");
  EXPECT_EQ(run.hub().newggbgb->ggnl().text(),
            "花费2000元,随机给你一个英雄(初始阶段之外的英雄也在此列),由你决定换掉那个英雄,金钱不会退还!"
            "点击确定开始交换,点击关闭取消");
  run.h().wait(1000);
  run.h().tap("nexta");
  // The gold goes at the confirm, before any hero has been picked: 2000 - 2000 = 0.
  EXPECT_EQ(IndexState::jinqian.spendable(), 0);
  ASSERT_EQ(run.hub().newhero->parent(), &run.hub());
  for (const auto& slot : run.hub().eggArrs) EXPECT_FALSE(slot->visible()) << "the offer stands in their place";
  // The confirm has paid for good: a run that ends here keeps its team and
  // has spent the 2000.
  EXPECT_EQ(onFile(run, "jqian").asNumber(), 0);
  EXPECT_EQ(platform::encodeJson(onFile(run, "heroarr")), teamOnFile);

  // The offer is drawn at random, so its id is read from OBJpush and not written out as a number.
  const int offered = run.hub().OBJpush.ID.toInt();
  run.h().tap("pick3");
  // The pick buttons count from 1 and the roster from 0: pick3 replaces index 2, where hero 33
  // stood, and the other four keep their places.
  EXPECT_EQ(rosterIds(), (std::vector<int>{31, 32, offered, 34, 35}));
  // The newcomer starts with its full five strengthening uses.
  EXPECT_EQ(IndexState::heroArr[2].sjcs.value(), 5);
  EXPECT_EQ(onFile(run, "jqian").asNumber(), 0);
  EXPECT_EQ(onFile(run, "heroarr").at(2)["ID"].asNumber(), offered);
  // The collection keeps hero 33 although it has left the team, and the new hero goes on the end.
  // The offer can't be one of the five already listed, because team members are not candidates.
  EXPECT_EQ(platform::encodeJson(onFile(run, "kparr")),
            "[31,32,33,34,35," + std::to_string(offered) + "]");
  EXPECT_EQ(run.hub().newhero->parent(), nullptr);
  EXPECT_TRUE(run.hub().eggArrX.empty());
  EXPECT_EQ(run.hub().eggArr[2]->currentFrame(), offered) << "the set-up lays the new card in its place";
  EXPECT_TRUE(run.noticeShown()) << "the welcome of the set-up again";
}

TEST(Exchange, AnOfferedHeroOwnedBeforeLeavesTheCollectionAsItWas) {
  HubRun run;
  run.closeNotice();
  confirmExchange(run);
  const int offered = run.hub().OBJpush.ID.toInt();
  // Ownership is set up by hand once the offer is known. The id goes to the front, so comparing
  // the whole vector after the pick catches a second entry as well as a change of order.
  IndexState::kpscarr.insert(IndexState::kpscarr.begin(), offered);
  const auto before = IndexState::kpscarr;
  run.h().tap("pick5");
  EXPECT_EQ(IndexState::kpscarr, before);
}

TEST(Exchange, BelowThePriceItIsRefusedAndNothingChanges) {
  SavedRun saved;
  // One below the price. The exchange box does not open at all; the refusal comes through the
  // ordinary notice, with the same opening text and a different ending.
  saved.gold = 1999;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("jhHero");
  EXPECT_EQ(run.hub().newggbgb->parent(), nullptr);
  EXPECT_EQ(run.noticeText(),
            "花费2000元,随机给你一个英雄(初始阶段之外的英雄也在此列),由你决定换掉那个英雄,金钱不会退还!"
            "你现在金钱不足");
  EXPECT_EQ(IndexState::jinqian.spendable(), 1999);
}

TEST(ExchangeMend, GoldSpentBeforeTheConfirmIsTestedAgain) {
  HubRun run;
  run.closeNotice();
  run.h().tap("jhHero");
  run.h().wait(1000);
  // The box opened with enough gold, so the check made at that point has already passed. Only a
  // second check at the confirm can stop 1500 from paying for a price of 2000.
  IndexState::jinqian.reset(1500);  // spent in the stake game meanwhile
  run.h().tap("nexta");
  EXPECT_EQ(IndexState::jinqian.spendable(), 1500);
  // A refused confirm must leave no half-begun choice behind: no offered card, no pick cards and
  // no lock on the hub.
  EXPECT_EQ(run.hub().newhero->parent(), nullptr);
  EXPECT_TRUE(run.hub().eggArrX.empty());
  EXPECT_FALSE(run.hub().lockedForChoice());
  EXPECT_TRUE(run.noticeShown());
}

TEST(Exchange, ClosingTheBoxChangesNothing) {
  HubRun run;
  run.closeNotice();
  // Taken after the welcome notice is closed, so that the two dumps differ only by what the
  // exchange box does.
  const std::string before = IndexState::dump();
  run.h().tap("jhHero");
  run.h().wait(1000);
  run.h().tap("quita");
  EXPECT_EQ(run.hub().newggbgb->parent(), nullptr);
  EXPECT_EQ(IndexState::dump(), before);
}

TEST(Exchange, WhileTheChoiceWaitsRoundShopExchangeAndSlotsAreOff) {
  HubRun run;
  run.closeNotice();
  confirmExchange(run);
  auto& hub = run.hub();
  EXPECT_TRUE(hub.lockedForChoice());
  // The default 5000 less the 2000 just paid leaves 3000, enough for another exchange. The box
  // therefore stays shut because of the lock and not for want of gold.
  const int gold = IndexState::jinqian.spendable();
  run.h().tap("Begin");
  EXPECT_EQ(hub.newggsel->parent(), nullptr);
  run.h().tap("jhHero");
  EXPECT_EQ(hub.newggbgb->parent(), nullptr);
  EXPECT_EQ(IndexState::jinqian.spendable(), gold);
  // The slots are hidden while the offer stands, so the test looks for the listener itself: it
  // must be gone, not merely out of reach.
  for (const auto& slot : hub.eggArrs)
    EXPECT_FALSE(slot->hasEventListener(platform::EventType::Tap, &hub, &game::lianshai::itemafun));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(run.h().find("pick" + std::to_string(i)).child("seld").visible());
  run.h().tap("btnHero");
  EXPECT_EQ(hub.children().back()->className(), "yxzjn") << "the quiz stays live";
  // The quiz is the hub's topmost child and is taken off before the pick cards below it are
  // tapped.
  hub.children().back()->removeFromParent();
  run.h().tap("pick2");
  // The pick runs the set-up again, which brings back the welcome notice; it has to be closed
  // before Begin is tapped.
  run.h().wait(1000);
  run.h().tap("nexta");
  EXPECT_FALSE(hub.lockedForChoice());
  run.h().tap("Begin");
  EXPECT_EQ(hub.newggsel->parent(), &hub);
  for (const auto& slot : hub.eggArrs)
    EXPECT_TRUE(slot->hasEventListener(platform::EventType::Tap, &hub, &game::lianshai::itemafun));
}

// --- the hero panel ------------------------------------------------------------------------

TEST(HeroPanel, ATeamCardShowsItsRosterRecordAndTheTabsShowTheSkills) {
  SavedRun saved;
  // The raise makes the roster's record differ from the table's. A panel that read the table would
  // show an attack 21 too low.
  saved.heroes[1].wlsh = saved.heroes[1].wlsh + 21;  // an item upgrade
  HubRun run(saved);
  run.closeNotice();
  auto& hub = run.hub();
  run.h().tap("team2");
  run.h().wait(1000);
  const velk::Hero& hero = IndexState::heroArr[1];
  ASSERT_EQ(hub.Sm->parent(), &hub);
  EXPECT_DOUBLE_EQ(hub.Sm->x(), -181);
  EXPECT_EQ(hub.Sm->coin().currentFrame(), 32);
  // Four skill pictures belong to a hero, ending at four times its id: hero 32 has frames 125 to
  // 128, so the first tab shows 125 and the fourth 128.
  EXPECT_EQ(hub.Sm->jnd().currentFrame(), 4 * 32);
  EXPECT_EQ(hub.Sm->jna().currentFrame(), 4 * 32 - 3);
  EXPECT_EQ(hub.Sm->namea().text(), "名称:" + *hero.name);
  EXPECT_EQ(hub.Sm->gjl().text(), "攻击力:" + hero.wlsh.toString());
  EXPECT_EQ(hub.Sm->wd().text(), "无敌回合数:0");
  EXPECT_TRUE(hub.eggArr[1]->seld().visible());
  EXPECT_FALSE(hub.eggArr[0]->seld().visible());
  run.h().tap("jnc");
  EXPECT_EQ(hub.Sm->yxsm().text(), *hero.skill(3).jntext);
  EXPECT_TRUE(hub.Sm->tabHighlight(3).visible());
  run.h().tap("jna");
  EXPECT_FALSE(hub.Sm->tabHighlight(3).visible());
  EXPECT_TRUE(hub.Sm->tabHighlight(1).visible());
  run.h().tap("quita");
  EXPECT_EQ(hub.Sm->parent(), nullptr);
  // The slide starts from -1571, so a closed panel has to be put back there before it is opened
  // again.
  EXPECT_DOUBLE_EQ(hub.Sm->x(), -1571) << "sent back while off the hub";
}

TEST(HeroPanel, TheOfferedCardShowsTheOfferedHerosTableRecord) {
  HubRun run;
  run.closeNotice();
  confirmExchange(run);
  auto& hub = run.hub();
  run.h().tap("newhero");
  // The offered hero is not in the roster yet, so the expected values come from the hero table.
  const velk::Hero& offered = velk::herobject::hero(hub.OBJpush.ID.toInt());
  EXPECT_EQ(hub.Sm->coin().currentFrame(), offered.ID.toInt());
  EXPECT_EQ(hub.Sm->smz().text(), "生命值:" + offered.xl.toString());
  run.h().wait(1000);
  run.h().tap("jnb");
  // A hero may have no text for a skill, in which case the panel shows the word "undefined". The
  // offer is random, so the test has to allow for both.
  EXPECT_EQ(hub.Sm->yxsm().text(), offered.skill(2).jntext.value_or("undefined"));
}
