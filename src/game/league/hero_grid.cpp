/*
 * Builds the card grid and drives the info panel for the screens derived from it. A derived
 * constructor calls begin once to create the cards, and its itemfun handles their taps. That
 * handler is expected to set OBJxx, which quitSm reads when a skill tab is tapped. slidePanelIn
 * and closePanel form a pair that adds and removes the panel's tap listener.
 */
#include "game/league/hero_grid.h"

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/motions.h"
#include "game/allmc/picture_frames.h"
#include "game/velk/hero.h"
#include "game/velk/hero_table.h"

namespace game {

using platform::EventType;

// The counter starts one below the first hero because begin raises it before use: firstHero 1
// gives 0 here and "h1" for the first card.
HeroGrid::HeroGrid(std::string_view clipName, int firstHero, std::shared_ptr<sm> panel, int voices)
    : allmc::LibraryClip(clipName), heroid(firstHero - 1), panel_(std::move(panel)), Music(voices, clipName) {
  requireClips({"screen", "quitGameBtn"});
}

std::string HeroGrid::cardName(int heroId) { return "h" + std::to_string(heroId); }

void HeroGrid::begin() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      ++heroid;
      auto coin = std::make_shared<Coins>();
      coin->setName(cardName(heroid));
      // Row 1, column 2 lies at (300, 100) and, with firstHero 1, holds hero 9.
      coin->setPosition(kColumnStep * column, kRowStep * row);
      coin->setAlpha(1);
      screen().addChild(coin);
      coin->gotoAndStop(allmc::heroFrame(heroid));
      coin->xl().setText(velk::herobject::hero(heroid).xl.toShownText());
      eggArr[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = coin;
      // Each growth is appended to the same sequence, which makes the cards pop in grid order.
      allmc::appendCardGrowth(mytime, *coin, kPopStartScale, kCardScale, kPopSeconds);
      coin->addEventListener(EventType::Tap, this, &HeroGrid::itemfun);
    }
  }
}

// Finds the card by the picture it shows, not by its name or place; cells still empty before begin
// are skipped.
Coins* HeroGrid::card(int id) const {
  for (const auto& row : eggArr)
    for (const auto& coin : row)
      if (coin && coin->currentFrame() == allmc::heroFrame(id)) return coin.get();
  return nullptr;
}

void HeroGrid::allhide() {
  for (const auto& row : eggArr)
    for (const auto& coin : row)
      if (coin) coin->seld().setVisible(false);
}

void HeroGrid::allclose() {
  for (int slot = 1; slot <= 4; ++slot) panel_->tabHighlight(slot).setVisible(false);
}

// Being a child of this screen is what counts as open; no separate flag is kept.
bool HeroGrid::panelOpen() const { return panel_->parent() == this; }

void HeroGrid::slidePanelIn() {
  allclose();  // the role text shows first, under no highlighted tab
  allmc::slideIn(*this, panel_);
  panel_->addEventListener(EventType::Tap, this, &HeroGrid::quitSm);
}

void HeroGrid::closePanel() {
  allmc::slideOut(*panel_, allmc::SlideOut::RemoveAtOnce);
  panel_->removeEventListener(EventType::Tap, this, &HeroGrid::quitSm);
}

void HeroGrid::showPictures(int id) {
  panel_->coin().gotoAndStop(allmc::heroFrame(id));
  for (int slot = 1; slot <= 4; ++slot) panel_->skillTab(slot).gotoAndStop(allmc::skillIconFrame(id, slot));
}

void HeroGrid::playVoice(int id) { Music.play(id); }

void HeroGrid::quitSm(platform::Event& e) {
  // Any tap on the panel clears the highlights, even one that hits no tab.
  allclose();
  if (!e.target) return;
  const std::string& tapped = e.target->name();
  if (tapped == "quita") {
    closePanel();
    return;
  }
  for (int slot = 1; slot <= 4; ++slot) {
    if (tapped != sm::kTabNames[slot - 1]) continue;
    // Before a card has set OBJxx the text stays as it is; a skill without text empties it.
    if (OBJxx) panel_->yxsm().setText(OBJxx->skill(slot).jntext.value_or(""));
    panel_->tabHighlight(slot).setVisible(true);
  }
}

}  // namespace game
