/*
 * Fills the shared hero grid with its own panel and adds what a card tap does: shake, slide the
 * panel in, then load pictures, voice and texts for that hero.
 */
#include "game/league/HeroSms.h"

#include "game/allmc/coins.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/panel_fill.h"
#include "game/utils/doudong.h"
#include "game/utils/fade.h"
#include "game/velk/hero_table.h"

namespace game {

using platform::EventType;

HeroSms::HeroSms() : HeroGrid("HeroSms", kFirstHero, std::make_shared<sm>(), kVoices) {
  Sm = panel();
  begin();
  quitGameBtn().addEventListener(EventType::Tap, this, &HeroSms::quitfun);
}

void HeroSms::itemfun(platform::Event& e) {
  auto* coin = dynamic_cast<Coins*>(e.currentTarget);
  if (!coin) return;
  doudong::shake(*coin, 4, 4, 24);
  slidePanelIn();
  // The card's picture frame doubles as the hero ID.
  const int id = coin->currentFrame();
  showPictures(id);
  playVoice(id);
  OBJxx = &velk::herobject::hero(id);
  allmc::showHeroTexts(*Sm, *OBJxx);
  // Clears every selection mark first, so only the tapped card keeps one.
  allhide();
  coin->seld().setVisible(true);
}

void HeroSms::quitfun(platform::Event&) { Fade::fadeOut(*this, kQuitFadeFrames); }

}  // namespace game
