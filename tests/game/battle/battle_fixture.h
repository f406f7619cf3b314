#pragma once
// A league battle on a headless stage, built as the league hub builds it:
// fresh statics with the store in a temp folder, a roster of five heroes,
// a seeded random source, and an advert service that records what the
// battle asks of it.
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_screen.h"
#include "game/battle/engine/battle.h"
#include "game/shell/index_state.h"
#include "platform/ads/advert_service.h"
#include "platform/display/stage.h"
#include "platform/system/log.h"
#include "support/harness.h"

namespace battletest {

using battle::CardRef;
using battle::Side;

// What a battle asks of the advertising service.
struct AdvertProbe : platform::AdvertService {
  int loads = 0;
  int shows = 0;
  bool ready = false;
  std::string unit;
  void initialise(const std::string&) override {}
  void showBanner() override {}
  void loadInterstitial(const std::string& unitId) override {
    ++loads;
    unit = unitId;
  }
  bool isInterstitialReady() const override { return ready; }
  void showInterstitial() override { ++shows; }
};

// The roster the battles are opened with: heroes 31 to 35 of the table.
inline constexpr int kRosterIds[5] = {31, 32, 33, 34, 35};

// A card's name on the board: a1 to a5 in the bottom row, b1 to b5 in the top.
inline std::string cardName(CardRef card) {
  return (card.side == Side::Bottom ? "a" : "b") + std::to_string(card.position + 1);
}

// The hero panel's skill tabs in slot order.
inline constexpr const char* kTabs[] = {"jna", "jnb", "jnc", "jnd"};

class BattleRun {
 public:
  explicit BattleRun(std::uint64_t seed = 3, int tier = 1);
  ~BattleRun();

  // A new screen of the class, added on top of the stage.
  template <class Screen>
  std::shared_ptr<Screen> open() {
    auto screen = std::make_shared<Screen>();
    platform::stage().addChild(screen);
    return screen;
  }

  testsupport::Harness h;
  AdvertProbe* ads = nullptr;

 private:
  platform::LogCapture quiet_;
};

// Every hero of the row gets this life (and life cap).
void setLives(game::BattleScreen& screen, Side side, double life, double cap = 0);
// Every skill of the row waits for ever (its remaining cooldown is absent).
void neverReady(game::BattleScreen& screen, Side side);
void stun(game::BattleScreen& screen, CardRef card, int rounds);

// Taps the start button and, once the picker has grown, its first offer.
void startBattle(testsupport::Harness& h, game::BattleScreen& screen);
// In a manual battle's round: opens the own card, presses the skill tab,
// the use button, then taps the target card (names as on the board).
void commitMove(testsupport::Harness& h, const std::string& ownCard, const std::string& tab,
                const std::string& target);
// Runs frames until the screen's end popup is up, tapping the first offer of
// every tactics picker on the way; false when `limitMs` ran out first.
bool playToTheEnd(testsupport::Harness& h, game::BattleScreen& screen, double limitMs);

bool onScreen(const platform::DisplayObject& obj, const platform::DisplayObject& screen);

// The five cards of a row, left to right.
std::vector<CardRef> row(Side side);
// The cards showing their target mark, bottom row first.
std::vector<CardRef> marked(const game::BattleScreen& screen);
// The draw popup is up; its confirm closes the battle and hands over nothing.
void expectTheDrawHandsOverNothing(testsupport::Harness& h, game::BattleScreen& screen);

// The whole battle state that a late timer or landing could change.
struct Snapshot {
  std::vector<std::string> heroes;  // every record of both rows, as stored
  int roundCounter = 0;
  std::size_t pendingBottom = 0, pendingTop = 0;
  bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(const game::BattleScreen& screen);

}  // namespace battletest
