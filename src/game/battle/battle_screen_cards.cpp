// The battle screen's cards, hero panel and boxes.
#include "game/allmc/panel_fill.h"
#include "game/battle/battle_screen.h"
#include "game/battle/battle_texts.h"
#include "game/utils/doudong.h"
#include "platform/system/log.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;

// --- card taps and marks -----------------------------------------------------

void BattleScreen::addClick() {
  // Each card carries the same handler, so clickfun has to work out from the event which card was
  // tapped.
  for (const auto& coin : cards_) coin->addEventListener(EventType::Tap, this, &BattleScreen::clickfun);
}

void BattleScreen::removeClick() {
  for (const auto& coin : cards_) coin->removeEventListener(EventType::Tap, this, &BattleScreen::clickfun);
}

// Marks and tap handlers go on together here but come off in two calls, hideTargetMarks and
// removeClickmb. Both sweep all cards, so neither needs to know which ones were marked.
void BattleScreen::markTargets(const std::vector<CardRef>& targets) {
  for (CardRef target : targets) {
    Coins& coin = card(target);
    coin.sel().setVisible(true);
    coin.addEventListener(EventType::Tap, this, &BattleScreen::selectmb);
  }
}

void BattleScreen::removeClickmb() {
  for (const auto& coin : cards_) coin->removeEventListener(EventType::Tap, this, &BattleScreen::selectmb);
}

void BattleScreen::hideTargetMarks() {
  for (const auto& coin : cards_) coin->sel().setVisible(false);
}

void BattleScreen::hideHighlights() {
  for (const auto& coin : cards_) coin->seld().setVisible(false);
}

void BattleScreen::hidePanelTabMarks() {
  for (int slot = 1; slot <= 4; ++slot) Sm->tabHighlight(slot).setVisible(false);
}

void BattleScreen::dimAllCards() {
  for (const auto& coin : cards_) coin->setAlpha(kDimmedAlpha);
}

void BattleScreen::selectmb(platform::Event& e) {
  std::optional<CardRef> target = cardOf(e.currentTarget);
  if (!target) return;
  // The old marks and handlers go before targetChosen runs, so one tap chooses one target and
  // marks that targetChosen may set are not wiped afterwards.
  hideTargetMarks();
  removeClickmb();
  targetChosen(*target);
}

// --- the hero panel --------------------------------------------------------------

void BattleScreen::clickfun(platform::Event& e) {
  std::optional<CardRef> tapped = cardOf(e.currentTarget);
  if (!tapped) return;
  Sm->addEventListener(EventType::Tap, this, &BattleScreen::quitSm);
  // The use button gets its handler only for a card the player may act with; the panel still opens
  // for browsing on other cards.
  if (panelOffersUse(*tapped)) Sm->gjmb().addEventListener(EventType::Tap, this, &BattleScreen::quitgjmb);
  openPanel(*tapped);
}

// Fills and slides in the panel for one card. It returns false for a stunned hero, after the
// pictures and panelCard_ are set but before the texts and Ambyxid_ are, so those two keep their
// earlier values.
bool BattleScreen::openPanel(CardRef tapped) {
  const velk::Hero& hero = record(tapped);
  const int id = hero.ID.toInt();
  if (voiceOnTap(tapped)) playVoice(id);
  Coins& coin = card(tapped);
  coin.seld().setVisible(true);
  doudong::shake(coin, 4, 4, 24);
  allmc::slideIn(*this, Sm);
  heroNum_ = id;
  // All cards are dimmed first and the tapped one is then restored; the other order would dim it
  // too.
  dimAllCards();
  coin.setAlpha(1);
  allmc::showHeroPictures(*Sm, id);
  panelCard_ = tapped;
  if (battle::isStunned(hero)) {
    refuseStunned();
    return false;
  }
  allmc::showHeroTexts(*Sm, hero);
  // The use button stays hidden until pressSkillTab finds a slot that can be used.
  Sm->gjmb().setVisible(false);
  Ambyxid_ = id;
  return true;
}

void BattleScreen::refuseStunned() {
  removePanelAtOnce();
  // Once the battle is over the box holds the end popup, and keeps it.
  if (gameover_ == 0) upthis(newggb, std::string(battletext::kStunned));
}

void BattleScreen::removePanelAtOnce() {
  // The slide-in may still be running, as it is when openPanel has just refused a stunned hero, so
  // its tweens are stopped before the panel is taken off.
  platform::killTweensOf(*Sm);
  allmc::slideOut(*Sm, allmc::SlideOut::RemoveWithoutMotion);
}

std::string BattleScreen::tappedPartName(const platform::Event& e) const { return allmc::tappedPartName(e, *Sm); }

// One handler on the whole panel serves the close button and the four tabs, told apart by the name
// of the tapped part. Tab names are stored from 0, so slot 1 is compared with entry 0.
void BattleScreen::quitSm(platform::Event& e) {
  const std::string part = tappedPartName(e);
  if (part == "quita") {
    closePanel();
    return;
  }
  for (int slot = 1; slot <= 4; ++slot) {
    if (part == sm::kTabNames[slot - 1]) pressSkillTab(slot, true);
  }
}

void BattleScreen::closePanel() {
  shimbA->removeFromParent();
  hidePanelTabMarks();
  hideHighlights();
  allmc::slideOut(*Sm, allmc::SlideOut::Away);
  Sm->removeEventListener(EventType::Tap, this, &BattleScreen::quitSm);
}

void BattleScreen::pressSkillTab(int slot, bool tipWithCooldown) {
  if (!panelCard_) return;
  hidePanelTabMarks();
  Sm->tabHighlight(slot).setVisible(true);
  const velk::Hero& hero = record(*panelCard_);
  const velk::Skill& skill = hero.skill(slot);
  Sm->yxsm().setText(allmc::shownText(skill.jntext));
  // Counts the slots backwards: slot 1 gives 3 and slot 4 gives 0.
  Ambjnid_ = 4 - slot;
  Ambjntext_ = Sm->yxsm().text();
  const bool ready = battle::isReady(hero, slot);
  if (ready) {
    // Set only for a ready slot, so a look at a cooling skill leaves the earlier choice in place.
    // quitgjmb reads jnnumA_ later, and the use button that leads there shows only when the slot
    // is ready.
    jnnumA_ = slot;
    jnaddEve_ = static_cast<int>(battle::targetKindOf(skill));
    readyTabChosen(slot);
  }
  if (std::optional<std::string> tip = battletext::skillTip(hero, slot, tipWithCooldown)) upthisA(shimbA, *tip);
  // Readiness alone is not enough: canUse also turns down a fallen or stunned caster.
  Sm->gjmb().setVisible(ready && panelOffersUse(*panelCard_) && engine().canUse(*panelCard_, slot));
}

// Moves from browsing to aiming: the panel goes at once, card taps are switched off, and only then
// are the targets marked, so a tap on a marked card reaches selectmb and does not open the panel
// again. panelCard_ is kept as the caster.
void BattleScreen::quitgjmb(platform::Event&) {
  hidePanelTabMarks();
  hideHighlights();
  shimbA->removeFromParent();
  removePanelAtOnce();
  Sm->gjmb().removeEventListener(EventType::Tap, this, &BattleScreen::quitgjmb);
  removeClick();
  if (panelCard_) markTargets(engine().offeredTargets(*panelCard_, jnnumA_));
}

// --- boxes ---------------------------------------------------------------------------

void BattleScreen::upthis(const std::shared_ptr<ggb>& box, std::optional<std::string> text) {
  allmc::popIn(*this, box, std::move(text));
  // This box closes through its nexta part, whereas the tip box in upthisA takes a tap anywhere on
  // itself.
  box->nexta().addEventListener(EventType::Tap, this, &BattleScreen::delthis);
}

void BattleScreen::upthree(const platform::DisplayPtr& box) { allmc::popIn(*this, box); }

void BattleScreen::upthisA(const std::shared_ptr<shimb>& box, std::optional<std::string> text) {
  allmc::popIn(*this, box, std::move(text));
  box->addEventListener(EventType::Tap, this, &BattleScreen::delshimb);
}

void BattleScreen::delshimb(platform::Event&) { shimbA->removeFromParent(); }

}  // namespace game
