#pragma once
// A first run from the title: play pressed on an empty store, the welcome
// notice of the first-purchase screen confirmed and its grid popped in.
#include <string>

#include "game/allmc/info_panels.h"
#include "game/league/kaishi.h"
#include "game/shell/shell_fixture.h"

namespace leaguetest {

// Taps the hero's card on the first-purchase screen and, once the buy panel
// has slid in, its buy button.
inline void buyHero(testsupport::Harness& h, int heroId) {
  h.tap("h" + std::to_string(heroId));
  h.wait(1000);
  h.tap("gjmb");
}

struct FirstRun {
  explicit FirstRun(std::uint64_t seed = 7) : run(seed) {
    run.h.frames(2);
    run.h.tap("btnPlay");
    run.h.tap("nexta");
    run.h.wait(5000);
  }

  game::kaishi* screen() {
    for (const auto& c : run.root->children())
      if (auto* k = dynamic_cast<game::kaishi*>(c.get())) return k;
    return nullptr;
  }
  void buy(int heroId) { buyHero(run.h, heroId); }
  platform::Store& store() { return *game::IndexState::kksa; }
  std::string stored(const std::string& key) { return platform::encodeJson(store().get(key)); }

  shelltest::RootRun run;
};

}  // namespace leaguetest
