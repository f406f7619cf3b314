// The hub's hero panel and the hero exchange: for 2000 gold the player is
// offered a random hero not in the team and chooses whom it replaces.
#include <algorithm>

#include "game/allmc/info_panels.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/allmc/panel_fill.h"
#include "game/allmc/picture_frames.h"
#include "game/league/hub_items.h"
#include "game/league/lianshai.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "game/utils/doudong.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace game {

using platform::EventType;

namespace {

constexpr int kLastOffered = 110;  // the exchange offers heroes 1 to 110
// The offer stands in the middle of the item panel, whose slots hide meanwhile.
constexpr double kOfferX = 412, kOfferY = 125;

constexpr const char* kExchangeOffer =
    "花费2000元,随机给你一个英雄(初始阶段之外的英雄也在此列),由你决定换掉那个英雄,金钱不会退还!"
    "点击确定开始交换,点击关闭取消";
constexpr const char* kExchangeRefused =
    "花费2000元,随机给你一个英雄(初始阶段之外的英雄也在此列),由你决定换掉那个英雄,金钱不会退还!"
    "你现在金钱不足";

}  // namespace

// --- the hero panel ---------------------------------------------------------------

const velk::Hero* lianshai::heroOfCard(const Coins& card) const {
  if (&card == newhero.get()) return &OBJpush;
  const int id = card.currentFrame();
  auto it = std::find_if(IndexState::heroArr.begin(), IndexState::heroArr.end(),
                         [id](const velk::Hero& h) { return h.ID.toInt() == id; });
  return it == IndexState::heroArr.end() ? nullptr : &*it;
}

void lianshai::itemfun(platform::Event& e) {
  auto* card = dynamic_cast<Coins*>(e.currentTarget);
  if (!card) return;
  const velk::Hero* hero = heroOfCard(*card);
  if (!hero) {
    platform::debugLog("hub: no record for the card of hero ", card->currentFrame());
    return;
  }
  doudong::shake(*card, 4, 4, 24);
  allmc::slideIn(*this, Sm);
  Sm->addEventListener(EventType::Tap, this, &lianshai::quitSm);
  allmc::showHeroPictures(*Sm, card->currentFrame());
  allmc::showHeroTexts(*Sm, *hero);
  // The panel keeps its own copy, so quitSm can still read the skills after the roster entry or
  // the offer has been replaced.
  shownHero_ = *hero;
  // The old marks go first; in the other order the mark of a team card just tapped would be wiped
  // at once.
  allhide();
  card->seld().setVisible(true);
}

void lianshai::allclose() {
  for (int slot = 1; slot <= 4; ++slot) Sm->tabHighlight(slot).setVisible(false);
}

// One listener on the whole panel serves every tap, and the name of the tapped part decides what
// happens. The highlights are cleared first, so at most one tab is lit afterwards, and a tap on
// neither a tab nor the closing part leaves none lit.
void lianshai::quitSm(platform::Event& e) {
  allclose();
  const std::string part = allmc::tappedPartName(e, *Sm);
  if (part == "quita") {
    platform::killTweensOf(*Sm);
    Sm->setX(allmc::kPanelHiddenX);
    Sm->removeFromParent();
    Sm->removeEventListener(EventType::Tap, this, &lianshai::quitSm);
    return;
  }
  for (int slot = 1; slot <= 4; ++slot) {
    if (part != sm::kTabNames[slot - 1]) continue;
    Sm->yxsm().setText(allmc::shownText(shownHero_.skill(slot).jntext));
    Sm->tabHighlight(slot).setVisible(true);
  }
}

// --- the exchange -------------------------------------------------------------------

void lianshai::jhHerofun(platform::Event&) {
  fubengint = 0;
  // This check only chooses which text to show. Nothing is paid until delthisA runs, so closing
  // the box costs nothing.
  if (IndexState::jinqian.spendable() >= kExchangePrice) {
    upthisA(*newggbgb, kExchangeOffer);
  } else {
    notice(kExchangeRefused);
  }
}

void lianshai::upthisA(ggbgb& box, const std::string& text) {
  allmc::popIn(*this, box.self(), text);
  box.nexta().addEventListener(EventType::Click, this, &lianshai::delthisA);
}

void lianshai::delthisA(platform::Event&) {
  newggbgb->removeFromParent();
  // The price is paid and stored at once and never given back: a run that
  // ends before the pick keeps its old team and has paid.
  if (!IndexState::jinqian.spend(kExchangePrice)) {
    notice(kExchangeRefused);
    return;
  }
  IndexState::saveProgress({savekey::kGold});
  offerExchange();
}

std::vector<int> lianshai::exchangeCandidates(const std::vector<velk::Hero>& team) {
  std::vector<int> ids;
  for (int id = 1; id <= kLastOffered; ++id) {
    const bool inTeam =
        std::any_of(team.begin(), team.end(), [id](const velk::Hero& h) { return h.ID.toInt() == id; });
    if (!inTeam) ids.push_back(id);
  }
  return ids;
}

// A team of five different heroes from 1 to 110 leaves 105 candidates. With heroes 1 to 5 in the
// team the list runs from 6 to 110, so index 0 offers hero 6. Drawing from the filtered list
// avoids drawing again after a hit on a team member.
int lianshai::drawOffer(const std::vector<velk::Hero>& team, platform::Random& random) {
  const std::vector<int> candidates = exchangeCandidates(team);
  return candidates.at(static_cast<std::size_t>(random.intBelow(static_cast<int>(candidates.size()))));
}

// Runs only after the price is paid and stored. It locks the hub, puts the offer in place of the
// item slots, and leaves the choice open until itembbfun receives a tap on a pick card.
void lianshai::offerExchange() {
  lockForChoice(true);
  items_->closeItemPanel();
  // The offer stands where the item slots are; they answer nothing meanwhile.
  for (const auto& slot : eggArrs) slot->setVisible(false);
  const int id = drawOffer(IndexState::heroArr, platform::random());
  // The offer is a deep copy, so the hero table's own record is not the one handed on to the panel
  // and the roster.
  OBJpush = velk::deepCopy(velk::herobject::hero(id));
  newhero->gotoAndStop(allmc::heroFrame(id));
  newhero->xl().setText(OBJpush.xl.toShownText());
  newhero->setPosition(kOfferX, kOfferY);
  newhero->addEventListener(EventType::Tap, this, &lianshai::itemfun);
  addChild(newhero);
  // The pick cards must be laid before allshow, which marks the cards that exist at that moment.
  layPickCards(this, &lianshai::itembbfun);
  allshow();
  exchangeOffered_ = true;
  platform::debugLog("hub: exchange offers hero ", id);
}

void lianshai::itembbfun(platform::Event& e) {
  // The position is read while the pick cards still exist; removePickCards below would leave
  // nothing to look the tapped card up in.
  const int position = pickIndexOf(e.currentTarget);
  if (!exchangeOffered_ || position < 0) return;
  // Closing the offer at once means a further tap on a pick card cannot replace a second hero for
  // the same payment.
  exchangeOffered_ = false;
  newhero->removeFromParent();
  IndexState::heroArr.at(static_cast<std::size_t>(position)) = velk::deepCopy(OBJpush);
  const int id = OBJpush.ID.toInt();
  // The collection takes each hero once, so an offer whose ID is already listed adds nothing.
  if (std::find(IndexState::kpscarr.begin(), IndexState::kpscarr.end(), id) == IndexState::kpscarr.end())
    IndexState::kpscarr.push_back(id);
  removePickCards();
  IndexState::saveProgress({savekey::kRoster, savekey::kGold, savekey::kCollection});
  // The hub is laid anew only after heroArr holds the new hero, as the team cards come from the
  // roster. Then allhide clears the marks on the cards just made.
  creat();
  allhide();
}

}  // namespace game
