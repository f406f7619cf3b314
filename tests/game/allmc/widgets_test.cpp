// What the boxes and panels do by themselves, and what the screens write
// into the detail panels.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/panel_fill.h"
#include "game/allmc/shop_panel.h"
#include "game/allmc/skill_card.h"
#include "game/allmc/spare_clips.h"
#include "game/allmc/tactics_picker.h"
#include "platform/display/stage.h"
#include "platform/system/random.h"
#include "support/harness.h"

namespace {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_shared<platform::DisplayObject>("screen");
    platform::stage().addChild(screen);
  }
  // The fixed seed makes the random offers below repeat from run to run.
  testsupport::Harness h{7};
  platform::DisplayPtr screen;
};

// Returns the base pointer so that constructors of unrelated widget classes fit into one table of
// functions.
template <class Widget>
platform::DisplayPtr make() {
  return std::make_shared<Widget>();
}

TEST_F(WidgetTest, EveryWidgetFindsItsPartsInTheArt) {
  const std::vector<std::pair<std::string, std::function<platform::DisplayPtr()>>> widgets = {
      {"Coins", make<Coins>},   {"InterfaceSprite", make<InterfaceSprite>},
      {"ggb", make<ggb>},       {"ggbgb", make<ggbgb>},
      {"ggbsel", make<ggbsel>}, {"shimb", make<shimb>},
      {"xssh", make<xssh>},     {"sm", make<sm>},
      {"sms", make<sms>},       {"djsm", make<djsm>},
      {"djsma", make<djsma>},   {"gmdj", make<gmdj>},
      {"zqzb", make<zqzb>},     {"agjmb", make<agjmb>},
      {"bsjqjn", make<bsjqjn>}, {"kptu", make<kptu>},
      {"delaaa", make<delaaa>}, {"delaab", make<delaab>},
  };
  for (const auto& [name, build] : widgets) {
    platform::DisplayPtr widget;
    EXPECT_NO_THROW(widget = build()) << name;
    // A constructor that throws leaves the pointer null. The check lets the loop report that
    // widget and go on to the next one.
    if (widget) {
      EXPECT_EQ(widget->className(), name);
    }
  }
}

TEST_F(WidgetTest, TheSelfClosingBoxLeavesOnItsCloseButtonAndCanComeBack) {
  // This pointer keeps the box alive after it has left the screen, so the second round puts the
  // same object back and proves that its close button still answers.
  auto box = std::make_shared<ggbgb>();
  for (int showing = 1; showing <= 2; ++showing) {
    screen->addChild(box);
    h.tap("ggbgb/quita");
    EXPECT_EQ(box->parent(), nullptr) << "showing " << showing;
  }
}

TEST_F(WidgetTest, TheShopShowsItemsOneToTwelveInOrder) {
  auto shop = std::make_shared<gmdj>();
  for (int n = 1; n <= gmdj::kIcons; ++n) {
    EXPECT_EQ(shop->dj(n).currentFrame(), n);
    EXPECT_EQ(shop->dj(n).name(), "dj" + std::to_string(n));
  }
  // kIcons is 12, so 13 is the first number without an icon, and asking for it throws instead of
  // returning some other child.
  EXPECT_THROW(shop->dj(13), platform::MissingChild);
}

TEST_F(WidgetTest, TacticsOffersAreIndependentDrawsFromOneToTen) {
  std::set<int> seen;
  bool repeatSeen = false;
  // 300 pickers give 900 draws, so a missing value among ten is practically impossible. Three
  // independent draws repeat a value in 1 - 0.9 * 0.8 = 28 % of pickers, so a repeat is just as
  // certain to turn up.
  for (int i = 0; i < 300; ++i) {
    auto picker = std::make_shared<zqzb>();
    int a = picker->jiaA().currentFrame(), b = picker->jiaB().currentFrame(), c = picker->jiaC().currentFrame();
    for (int f : {a, b, c}) {
      EXPECT_GE(f, 1);
      EXPECT_LE(f, zqzb::kOffers);
      seen.insert(f);
    }
    repeatSeen = repeatSeen || a == b || b == c || a == c;
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_TRUE(repeatSeen) << "two cards may offer the same bonus";
}

TEST_F(WidgetTest, TacticsOffersFollowTheSeed) {
  auto draw = [] {
    auto picker = std::make_shared<zqzb>();
    return std::array<int, 3>{picker->jiaA().currentFrame(), picker->jiaB().currentFrame(),
                              picker->jiaC().currentFrame()};
  };
  platform::seedRandom(99);
  auto first = draw();
  platform::seedRandom(99);
  EXPECT_EQ(draw(), first);
  // The same seed a third time, now drawn without a picker. An extra random call in the picker's
  // constructor before or between the three cards would shift the sequence and break the equality,
  // and with it every seeded test that opens a picker.
  platform::seedRandom(99);
  std::array<int, 3> byHand{};
  // The 1 + turns a draw that starts at 0 into a frame number, which starts at 1.
  for (int& f : byHand) f = 1 + platform::random().intBelow(10);
  EXPECT_EQ(byHand, first) << "one draw per card, in card order";
}

TEST_F(WidgetTest, TheCardLikeClipStartsWithItsMarksHidden) {
  auto clip = std::make_shared<bsjqjn>();
  EXPECT_FALSE(clip->sel().visible());
  EXPECT_FALSE(clip->seld().visible());
  EXPECT_FALSE(clip->yigou().visible());
  EXPECT_TRUE(clip->xl().visible());
}

TEST_F(WidgetTest, ThePictureClipStopsOnEveryFrameItReaches) {
  auto clip = std::make_shared<kptu>();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->playing());
  EXPECT_FALSE(clip->seld().visible());
  EXPECT_FALSE(clip->db().visible());
  for (int frame : {2, 17, 31}) {
    // Asks the clip to play on purpose: it has to stop by itself on the frame it lands on,
    // otherwise it would run on through the pictures.
    clip->gotoAndPlay(frame);
    EXPECT_FALSE(clip->playing()) << "frame " << frame;
    EXPECT_EQ(clip->currentFrame(), frame);
  }
  // Both marks are switched on by hand so that the return to frame 1 has something to hide.
  // Without this the checks below would pass on a clip that never touches them.
  clip->seld().setVisible(true);
  clip->db().setVisible(true);
  clip->gotoAndPlay(1);
  EXPECT_FALSE(clip->seld().visible());
  EXPECT_FALSE(clip->db().visible());
  EXPECT_FALSE(clip->playing());
}

// Taps the middle of the cover's gb by hit test alone. The hit may be null or some object beneath,
// but neither gb itself nor anything inside it, since a child that took the tap would make the
// button live again.
template <class Cover>
void expectInertCover() {
  auto screen = std::make_shared<platform::DisplayObject>("under");
  platform::stage().addChild(screen);
  auto cover = std::make_shared<Cover>();
  screen->addChild(cover);
  platform::Point middle = cover->gb().bounds().centre();
  // Null when nothing takes a tap at this point, hence the test of hit before contains below.
  platform::DisplayObject* hit = platform::stage().hitTarget(middle);
  EXPECT_NE(hit, &cover->gb());
  EXPECT_FALSE(hit && cover->gb().contains(*hit));
}

TEST_F(WidgetTest, TheCoversButtonTakesNoTaps) {
  expectInertCover<delaaa>();
  expectInertCover<delaab>();
}

TEST_F(WidgetTest, SkillTabsAndOffersTakeTapsAsAWhole) {
  auto panel = std::make_shared<sm>();
  for (int slot = 1; slot <= 4; ++slot) {
    // With mouseChildren off, a tap on the art inside a tab is reported for the tab itself, so a
    // listener there sees one target wherever the finger lands.
    EXPECT_FALSE(panel->skillTab(slot).mouseChildren());
    EXPECT_EQ(panel->tabHighlight(slot).name(), "seld");
  }
  auto picker = std::make_shared<zqzb>();
  EXPECT_FALSE(picker->jiaB().mouseChildren());
}

// --- what the screens write into the panels ---

velk::Hero sampleHero() {
  // fq is left unset, which differs from zero: the panels print a dash for an absent number but
  // "0" for wd, which is set to 0 below.
  velk::Hero hero;
  hero.ID = 3;
  hero.name = "剑圣";
  hero.xl = 1250;
  hero.wlsh = 80.5;
  hero.hj = 12;
  hero.wd = 0;
  hero.yxsm = "英雄定位：物理输出";
  return hero;  // no spell power
}

TEST_F(WidgetTest, TheInfoPanelShowsTheHeroesRecord) {
  auto panel = std::make_shared<sms>();
  allmc::showHero(*panel, sampleHero());
  EXPECT_EQ(panel->coin().currentFrame(), 3);
  // Hero 3 owns the icon frames after the eight of heroes 1 and 2: 4 * (3 - 1) + slot gives 9 to
  // 12.
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(panel->skillTab(slot).currentFrame(), 8 + slot);
  EXPECT_EQ(panel->namea().text(), "名称:剑圣");
  EXPECT_EQ(panel->smz().text(), "生命值:1250");
  EXPECT_EQ(panel->gjl().text(), "攻击力:80.5");
  EXPECT_EQ(panel->fq().text(), "法强:—") << "as the hero card shows it";
  EXPECT_EQ(panel->hj().text(), "护甲:12");
  EXPECT_EQ(panel->wd().text(), "无敌回合数:0");
  EXPECT_EQ(panel->yxsm().text(), "英雄定位：物理输出");
}

TEST_F(WidgetTest, ASpellPowerBrokenByABonusReadsAsAMissingOne) {
  auto panel = std::make_shared<sm>();
  velk::Hero hero = sampleHero();
  // An absent number plus 20 does not become 20. The sum has to be shown with the same dash as a
  // value that was never set.
  hero.fq = hero.fq + 20;
  allmc::showHeroTexts(*panel, hero);
  EXPECT_EQ(panel->fq().text(), "法强:—");
}

TEST_F(WidgetTest, TheItemPanelShowsTheItem) {
  auto panel = std::make_shared<djsma>();
  velk::Item item;
  item.ID = 4;
  item.name = "力量手套";
  item.jg = 3000;
  item.sm = "攻击力+20";
  // The name and price get a label in front, while the item's description goes into yxsm as it
  // stands.
  allmc::showItem(*panel, item);
  EXPECT_EQ(panel->coin().currentFrame(), 4);
  EXPECT_EQ(panel->namea().text(), "名称:力量手套");
  EXPECT_EQ(panel->jg().text(), "价格:3000");
  EXPECT_EQ(panel->yxsm().text(), "攻击力+20");
}

}  // namespace
