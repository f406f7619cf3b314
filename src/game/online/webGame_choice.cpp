// The ladder screen's opponent choice: the upload of the own team, the read
// of the chosen player's row into the opponent team, the opponent cards with
// their view-only info panel, and the two fight buttons.
#include <algorithm>

#include "game/allmc/motions.h"
#include "game/allmc/panel_fill.h"
#include "game/online/webGame.h"
#include "game/online/wfbgame.h"
#include "game/online/wgame.h"
#include "game/shell/index_state.h"
#include "game/utils/doudong.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/printable.h"

namespace game {

using platform::Event;
using platform::EventType;
using platform::Value;

namespace {

constexpr const char* kOpponentWins = "此玩家的取胜场次为:";
constexpr const char* kOpponentLosses = "此玩家的失利场次为:";
constexpr double kCardsY = 420;
constexpr double kCardsX[5] = {150, 320, 490, 660, 830};

// The tip of a skill tab by the skill's remaining cooldown and target kind;
// empty for a target kind the game does not know.
std::string tabTip(const velk::Skill& skill) {
  if (!(skill.jncd == 0)) return "提示：此技能目前不能使用．";
  if (skill.jf.isAbsent()) return "提示：此技能只能向对手释放，如确定使用此技能，请点击下方确定按钮．";
  if (skill.jf == 1) return "提示：此技能只能给自己使用，如确定使用此技能，请点击下方确定按钮．";
  if (skill.jf == 2) return "提示：此技能只能已方使用（包括施法者），如确定使用此技能，请点击下方确定按钮．";
  if (skill.jf == 3) return "提示：此技能可向全体人员使用，如确定使用此技能，请点击下方确定按钮．";
  return {};
}

// A table record with the stats of the ladder row.
velk::Hero opponentRecord(const online::LadderRow& row, std::size_t i) {
  velk::Hero h = velk::herobject::hero(row.ids[i]);
  h.xl = row.xl[i];
  h.xlsx = row.xl[i];
  h.fq = row.fq[i];
  h.wlsh = row.wlsh[i];
  h.hj = row.hj[i];
  return h;
}

}  // namespace

void webGame::changeHandler(Event&) {
  const Value& item = myList_->selectedItem();
  if (!item.isRecord()) return;
  const std::string chosen = item["名称"].asString();
  const int choice = ++choice_;
  connection_->uphero(
      webID, IndexState::heroArr, [](const Value&) { platform::debugLog("ladder: own team uploaded"); },
      [](const platform::remoting::Fault& f) { platform::debugLog("ladder: upload failed: ", f.description); });
  // The earlier choice's cards, texts, name and counters stay until the
  // answer; only its team goes at once.
  IndexState::herowebArr.clear();
  readOwnTotals();
  connection_->read(chosen, [this, choice, chosen](const Value& answer) { opponentArrived(choice, chosen, answer); }, {});
}

void webGame::opponentArrived(int choice, const std::string& name, const Value& answer) {
  if (choice != choice_) {
    platform::debugLog("ladder: the answer for ", platform::printable(name), " came after a newer choice; dropped");
    return;
  }
  std::vector<online::LadderRow> rows = online::ladderRows(answer);
  if (rows.empty() || rows[0].name != name) {
    platform::debugLog("ladder: the answer holds no usable row of ", platform::printable(name));
    return;
  }
  const online::LadderRow& r = rows[0];
  textPart("wintextwo").setText(kOpponentWins + std::to_string(r.wins));
  textPart("losstextwo").setText(kOpponentLosses + std::to_string(r.losses));
  wgame::winintds = r.wins;
  wgame::lossintds = r.losses;
  IndexState::webdsID = r.name;
  webarr.clear();
  for (int id : r.ids) webarr.push_back(velk::herobject::hero(id));
  IndexState::herowebArr.clear();
  for (std::size_t i = 0; i < 5; ++i) IndexState::herowebArr.push_back(opponentRecord(r, i));
  showOpponentCards();
  showFightButtons();
}

void webGame::showOpponentCards() {
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    Coins& card = *cards_[i];
    card.gotoAndStop(IndexState::herowebArr[i].ID.toInt());
    card.setPosition(kCardsX[i], kCardsY);
    card.xl().setText(allmc::labelled("", IndexState::herowebArr[i].xl));
    addChild(cards_[i]);
    card.addEventListener(EventType::Tap, this, &webGame::clickfun);
  }
}

// Shown by the opponent's answer, whatever became of the own row: a failed
// upload or own read changes nothing of the choice.
void webGame::showFightButtons() {
  button("webpk").setVisible(true);
  button("webpka").setVisible(true);
  button("webpk").addEventListener(EventType::Click, this, &webGame::webpkfun);
  button("webpka").addEventListener(EventType::Click, this, &webGame::webpkafun);
}

void webGame::webpkfun(Event&) {
  if (IndexState::herowebArr.size() != 5) return platform::debugLog("ladder: no opponent team; no battle");
  addChild(std::make_shared<wgame>());
}

void webGame::webpkafun(Event&) {
  if (IndexState::herowebArr.size() != 5) return platform::debugLog("ladder: no opponent team; no battle");
  addChild(std::make_shared<wfbgame>());
}

// --- the info panel -------------------------------------------------------------------

void webGame::clickfun(Event& e) {
  auto* card = dynamic_cast<Coins*>(e.currentTarget);
  if (!card) return;
  const int id = card->currentFrame();
  auto it = std::find_if(IndexState::herowebArr.begin(), IndexState::herowebArr.end(),
                         [id](const velk::Hero& h) { return h.ID.toInt() == id; });
  if (it == IndexState::herowebArr.end()) return;
  playVoice(id);
  seldVisible();
  card->seld().setVisible(true);
  doudong::shake(*card, 4, 4, 24);
  allmc::slideIn(*this, Sm);
  Sm->addEventListener(EventType::Click, this, &webGame::quitSm);
  Sm->gjmb().setVisible(false);
  OBJls = *it;
  allmc::showHero(*Sm, OBJls);
}

void webGame::quitSm(Event& e) {
  const std::string part = allmc::tappedPartName(e, *Sm);
  if (part == "quita") {
    shimbA->removeFromParent();
    SmseldVisible();
    seldVisible();
    allmc::slideOut(*Sm, allmc::SlideOut::Away);
    Sm->removeEventListener(EventType::Click, this, &webGame::quitSm);
    return;
  }
  for (int slot = 1; slot <= 4; ++slot) {
    if (part != sm::kTabNames[slot - 1]) continue;
    SmseldVisible();
    Sm->tabHighlight(slot).setVisible(true);
    Sm->yxsm().setText(allmc::shownText(OBJls.skill(slot).jntext));
    if (const std::string tip = tabTip(OBJls.skill(slot)); !tip.empty()) upthisA(tip);
  }
}

void webGame::SmseldVisible() {
  for (int slot = 1; slot <= 4; ++slot) Sm->tabHighlight(slot).setVisible(false);
}

void webGame::seldVisible() {
  for (auto& card : cards_) card->seld().setVisible(false);
}

}  // namespace game
