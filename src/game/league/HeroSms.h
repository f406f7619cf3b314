#pragma once
// The hero gallery: heroes 1 to 24 in a grid; a tap on a card slides in the
// hero's info panel and plays the hero's voice. It buys and stores nothing.
// No screen opens it (the automation's `open HeroSms` does).
#include <memory>

#include "game/league/hero_grid.h"

class sm;

namespace game {

class HeroSms : public HeroGrid {
 public:
  static constexpr int kFirstHero = 1;
  static constexpr int kVoices = 26;
  static constexpr int kQuitFadeFrames = 1;

  HeroSms();
  void itemfun(platform::Event&) override;
  void quitfun(platform::Event&) override;

  std::shared_ptr<sm> Sm;  // the info panel, without price or action
};

}  // namespace game
