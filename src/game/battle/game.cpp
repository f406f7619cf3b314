/*
 * Runs each round from a single engine call that may return a move for either row and a round end.
 * myAi notes each move, shows its card and starts that side's timer, the bottom row before the
 * top. Advert calls are wrapped so that a failure ends in the debug log. The core-hero pick works
 * by swapping tap listeners on the bottom cards and the panel, then swapping the cards' back
 * before a round starts.
 */
#include "game/battle/game.h"

#include "game/battle/battle_texts.h"
#include "platform/ads/advert_service.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/system/settings.h"

namespace game {

using platform::EventType;

game::game() : game("game", battle::BattleRules::leagueAutomatic()) {
  creat();
  preloadInterstitialAd();
}

game::game(std::string_view clipName, battle::BattleRules rules)
    : BattleScreen(clipName, rules, {kResolveMs, kResolveMs, kFlightDelaySeconds}) {}

// The cards become tappable before the base class carries on.
void game::ckjx() {
  addClick();
  BattleScreen::ckjx();
}

// --- rounds ----------------------------------------------------------------------

void game::myAi() {
  std::optional<battle::RoundResult> round = engine().playAutomaticRound();
  // No result means no round was played, so no timer starts and no end is reported.
  if (!round) return;
  if (round->bottom) {
    noteChoice(*round->bottom);
    hideTargetMarks();
    removeClickmb();
    // The voice is looked up through OBJls, so noteChoice has to run first.
    playVoice(record(OBJls).ID.toInt());
    showCast(*round->bottom);
    startOnce(*mytmover);
  }
  if (round->top) {
    noteChoice(*round->top);
    showCast(*round->top);
    startOnce(*tmover);
  }
  roundEnded(round->end);
}

// The side of the cast selects which set of three fields is written; the other side's stays as it
// was.
void game::noteChoice(const battle::Cast& cast) {
  if (cast.side == Side::Bottom) {
    OBJls = cast.casterCard();
    myAiramfan = cast.slot;
    myAirammb = cast.target.position;
  } else {
    OBJai = cast.casterCard();
    Airamfan = cast.slot;
    Airammb = cast.target.position;
  }
}

// --- advert -------------------------------------------------------------------------

void game::preloadInterstitialAd() {
  // The constructor calls this, so a std::exception let through here would stop the screen from
  // being built.
  try {
    platform::adverts().loadInterstitial(platform::interstitialUnitId());
  } catch (const std::exception& e) {
    platform::debugLog("battle: the interstitial request failed: ", e.what());
  }
}

void game::showPendingInterstitial() {
  // Runs on the way out of the screen; a failing advert must not keep the player from leaving.
  try {
    if (platform::adverts().isInterstitialReady()) platform::adverts().showInterstitial();
  } catch (const std::exception& e) {
    platform::debugLog("battle: the interstitial could not be shown: ", e.what());
  }
}

// --- the core-hero pick -----------------------------------------------------------------

void game::addClickqdhx() {
  Sm->gjmbLabel().setText(std::string(battletext::kCoreHeroLabel));
  // While the pick is on, an own card names the core hero instead of opening
  // the viewing panel.
  for (int position = 0; position < battle::kRowSize; ++position) {
    Coins& coin = card({Side::Bottom, position});
    // The viewing listener goes before the pick listener comes, so one tap does not start both.
    // removeClickhx makes the opposite swap.
    coin.removeEventListener(EventType::Tap, static_cast<BattleScreen*>(this), &BattleScreen::clickfun);
    coin.addEventListener(EventType::Tap, this, &game::clickhxfun);
  }
}

void game::clickhxfun(platform::Event& e) {
  std::optional<CardRef> tapped = cardOf(e.currentTarget);
  if (!tapped) return;
  myhxyx = tapped->position;
  // During the pick the panel's taps go to qdhxyx instead of quitSm, and its button confirms the
  // core hero.
  Sm->removeEventListener(EventType::Tap, static_cast<BattleScreen*>(this), &BattleScreen::quitSm);
  Sm->addEventListener(EventType::Tap, this, &game::qdhxyx);
  Sm->gjmb().addEventListener(EventType::Tap, this, &game::hxyxdd);
  openPanel(*tapped);
}

void game::qdhxyx(platform::Event& e) {
  const std::string part = tappedPartName(e);
  if (part == "quita") {
    removePanelAtOnce();
    Sm->removeEventListener(EventType::Tap, this, &game::qdhxyx);
    return;
  }
  for (int slot = 1; slot <= 4; ++slot) {
    // Slots count from 1 and the names from 0: slot 1 is compared with kTabNames[0].
    if (part == sm::kTabNames[slot - 1]) pressSkillTab(slot, false);
  }
}

void game::hxyxdd(platform::Event&) {
  Sm->removeEventListener(EventType::Tap, this, &game::qdhxyx);
  Sm->gjmb().removeEventListener(EventType::Tap, this, &game::hxyxdd);
  // myhxyx starts at 10, outside the five positions, so the mark is shown only once a real card
  // was picked.
  if (battle::isPosition(myhxyx)) card({Side::Bottom, myhxyx}).hx().setVisible(true);
  youhxyx = platform::random().intBelow(battle::kRowSize);
  hidePanelTabMarks();
  hideHighlights();
  shimbA->removeFromParent();
  removePanelAtOnce();
  // The normal card listeners return before myAi begins the round.
  removeClickhx();
  myAi();
}

void game::removeClickhx() {
  Sm->gjmbLabel().setText(std::string(battletext::kConfirmSkillLabel));
  for (int position = 0; position < battle::kRowSize; ++position) {
    Coins& coin = card({Side::Bottom, position});
    coin.removeEventListener(EventType::Tap, this, &game::clickhxfun);
    coin.addEventListener(EventType::Tap, static_cast<BattleScreen*>(this), &BattleScreen::clickfun);
  }
}

}  // namespace game
