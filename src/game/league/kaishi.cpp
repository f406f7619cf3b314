/*
 * Sells the starting team hero by hero and finishes the first run once the roster is full. A card
 * tap sets OBJxx and opens the buy panel, whose button leads through maifun to buy; the roster and
 * gold live in IndexState. Completion is not noticed by the purchase itself but by the frame
 * handler, which calls complete on a later tick. From then on nextw is 1, which stops further
 * purchases and changes what confirm and quit do.
 */
#include "game/league/kaishi.h"

#include <algorithm>

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/allmc/panel_fill.h"
#include "game/league/league_settings.h"
#include "game/league/league_store.h"
#include "game/shell/index.h"
#include "game/utils/doudong.h"
#include "game/utils/fade.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"

namespace game {

using platform::EventType;

namespace {
constexpr const char* kDuplicateText = "此英雄已经被选定";
constexpr const char* kShortfallText = "你的金钱不够，请重新选择所有英雄．";
constexpr const char* kCompleteText = "英雄已经选购完成，点击确定进入联赛模式";
constexpr const char* kMoneyLabel = "你现在的金钱：";
}  // namespace

std::string kaishi::welcomeText() {
  return "欢迎来到岩翎竞会卡牌联赛，请购买起始的五位英雄．做为你的联赛阵容．如果你喜欢这个游戏,"
         "有问题请加QQ群:" +
         supportGroup();
}

kaishi::kaishi()
    : HeroGrid("kaishi", kFirstOffer, std::make_shared<sms>(), velk::kHeroCount),
      newggb(std::make_shared<ggb>()) {
  // The same panel that was handed to HeroGrid above, kept under its own type; the static cast
  // relies on that.
  Sm = std::static_pointer_cast<sms>(panel());
  requireTexts({"jqian"});
  IndexState::saveProgress({savekey::kTier});
  quitGameBtn().addEventListener(EventType::Tap, this, &kaishi::quitfun);
  begin();
  addEventListener(EventType::FrameTick, this, &kaishi::shpdFrameHandler);
  upthis(welcomeText());
}

void kaishi::upthis(const std::string& text) {
  allmc::showAtFullSize(*this, newggb, text);
  newggb->nexta().addEventListener(EventType::Tap, this, &kaishi::delthis);
}

bool kaishi::inRoster(int heroId) const {
  return std::any_of(IndexState::heroArr.begin(), IndexState::heroArr.end(),
                     [heroId](const velk::Hero& h) { return h.ID.toInt() == heroId; });
}

void kaishi::itemfun(platform::Event& e) {
  auto* coin = dynamic_cast<Coins*>(e.currentTarget);
  if (!coin || nextw == 1) return;  // the team is complete: nothing more is offered
  doudong::shake(*coin, 4, 4, 24);
  allhide();
  coin->seld().setVisible(true);
  const int id = coin->currentFrame();
  showPictures(id);
  playVoice(id);
  OBJxx = &velk::herobject::hero(id);
  if (inRoster(id)) {
    // An open panel would now offer the bought hero: it goes.
    if (panelOpen()) closePanel();
    upthis(kDuplicateText);
    return;
  }
  slidePanelIn();
  Sm->gjmb().addEventListener(EventType::Tap, this, &kaishi::maifun);
  oksm();
}

void kaishi::oksm() {
  Sm->gjmbLabel().setText("购买");
  addChild(Sm);
  allmc::showHeroTexts(*Sm, *OBJxx);
  Sm->jg().setText(allmc::labelled("购买价格:", OBJxx->gmjg));
}

void kaishi::maifun(platform::Event&) {
  closePanel();
  // After the fifth purchase nextw stays 0 until the next tick, so the roster size is tested too.
  // A sixth hero would also keep the frame handler's test for exactly five from ever matching.
  if (!OBJxx || nextw == 1 || IndexState::heroArr.size() >= kTeamSize) {
    platform::debugLog("first purchase: the team is complete; nothing bought");
    return;
  }
  if (inRoster(OBJxx->ID.toInt())) {
    upthis(kDuplicateText);
    return;
  }
  buy(*OBJxx);
}

void kaishi::buy(const velk::Hero& hero) {
  // A failed payment adds no hero and restarts the whole selection.
  if (!IndexState::jinqian.spend(hero.gmjg.toInt())) {
    shortfallReset();
    return;
  }
  if (Coins* coin = card(hero.ID.toInt())) coin->yigou().setVisible(true);
  // The roster gets a deep copy, so that raising an owned hero's stats later does not alter the
  // table entry OBJxx points to.
  IndexState::heroArr.push_back(velk::deepCopy(hero));
}

// The marks must go together with the roster: a card left marked would look bought although
// inRoster lets it be bought again.
void kaishi::shortfallReset() {
  IndexState::heroArr.clear();
  IndexState::jinqian.reset(kShortfallGold);
  upthis(kShortfallText);
  for (const auto& row : eggArr)
    for (const auto& coin : row) coin->yigou().setVisible(false);
}

void kaishi::shpdFrameHandler(platform::Event&) {
  textPart("jqian").setText(kMoneyLabel + std::to_string(IndexState::jinqian.spendable()));
  // Without the nextw test the full roster would bring up the notice and store the progress again
  // on every tick.
  if (nextw == 0 && IndexState::heroArr.size() == kTeamSize) complete();
}

// The team is complete: the notice stays on top until it is confirmed, and
// the roster, gold and collection are stored in one commit, once.
void kaishi::complete() {
  upthis(kCompleteText);
  nextw = 1;
  for (const auto& hero : IndexState::heroArr) {
    int id = hero.ID.toInt();
    // The collection keeps each hero once, so an ID it already holds is not added again.
    if (std::find(IndexState::kpscarr.begin(), IndexState::kpscarr.end(), id) == IndexState::kpscarr.end())
      IndexState::kpscarr.push_back(id);
  }
  IndexState::saveProgress({savekey::kRoster, savekey::kGold, savekey::kCollection});
  IndexState::Lsgo = 1;
}

void kaishi::delthis(platform::Event&) {
  removeChild(*newggb);
  // Before completion the confirm only closes the notice; afterwards the same button takes the
  // whole screen away.
  if (nextw == 1) removeFromParent();
}

void kaishi::quitfun(platform::Event&) {
  // Only an unfinished selection abandons the first run; once complete has stored the team,
  // quitting just fades the screen out.
  if (nextw == 0) {
    if (index* root = index::root()) root->abandonFirstRun();
  }
  Fade::fadeOut(*this, kQuitFadeFrames);
}

}  // namespace game
