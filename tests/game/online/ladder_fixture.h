#pragma once
// A ladder screen against a real ladder server: the run's statics set up with
// a store of the harness, a roster, and the game's gateway pointed at a
// server of the test's own. `other` is a second client, a player elsewhere.
#include <memory>
#include <string>

#include "game/online/quelvark.h"
#include "game/online/online_battle.h"
#include "game/online/webGame.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/display/stage.h"
#include "game/online/ladder_settings.h"
#include "platform/system/settings.h"
#include "support/harness.h"
#include "support/ladder_server.h"

namespace laddertest {

inline std::vector<velk::Hero> roster(std::initializer_list<int> ids) {
  std::vector<velk::Hero> heroes;
  for (int id : ids) heroes.push_back(velk::deepCopy(velk::herobject::hero(id)));
  return heroes;
}

struct LadderRun {
  explicit LadderRun(const std::string& storedName = {}, int tier = 2) {
    platform::overrideSetting(online::settings::kLadderUrl, server.gatewayUrl());
    game::IndexState::setUp(h.storeDir());
    game::IndexState::heroArr = roster({31, 32, 33, 34, 35});
    game::IndexState::Lsjb = tier;
    game::wgameCountersReset();
    if (!storedName.empty()) game::IndexState::save("webgame", platform::Value(storedName));
  }
  ~LadderRun() {
    if (screen) screen->removeFromParent();
    platform::overrideSetting(online::settings::kLadderUrl, "");
  }
  // Builds the screen and shows it, as the hub's WEBGAME button does.
  game::webGame& open() {
    screen = std::make_shared<game::webGame>();
    platform::stage().addChild(screen);
    h.frames(2);
    return *screen;
  }
  // A player registered by another client, with wins and losses.
  void registerElsewhere(const std::string& name, std::initializer_list<int> ids, int wins, int losses) {
    auto team = roster(ids);
    for (std::size_t i = 0; i < team.size(); ++i) {  // the uploaded stats differ from the table's
      team[i].xl = 1000.0 + 100.0 * static_cast<double>(i);
      team[i].hj = 5.0 + static_cast<double>(i);
    }
    bool done = false;
    auto ok = [&](const platform::Value&) {};
    auto bad = [](const platform::remoting::Fault&) {};
    other.creatphp(name, team, ok, bad);
    other.yxxl(name, team, ok, bad);
    other.yxfq(name, team, ok, bad);
    other.yxwl(name, team, ok, bad);
    other.yxhj(name, team, [&](const platform::Value&) { done = true; }, bad);
    other.writewin(name, wins, name, losses, ok, bad);
    platform::remoting::awaitAnswers(10000);
    platform::remoting::deliverAnswers();
    EXPECT_TRUE(done);
  }
  std::vector<std::string> calls() const { return server.requestLog(); }
  // Lets every call made so far answer and runs the handlers.
  static void settle() {
    platform::remoting::awaitAnswers(10000);
    platform::remoting::deliverAnswers();
  }

  testsupport::Harness h;
  testsupport::LadderServer server;
  online::quelvark other{server.gatewayUrl()};
  std::shared_ptr<game::webGame> screen;
};

// Starts the online battle on stage: its start button, then a tactics pick.
inline void startBattle(LadderRun& run) {
  run.h.wait(2000);
  run.h.tap("bsGO");
  run.h.wait(1200);
  run.h.tap("jiaA");
}

// Starts the online battle `screen` (already on stage), lets it run to its end
// box and confirms the box; answers the end the box showed.
inline battle::Outcome fightToTheEnd(LadderRun& run, const game::BattleScreen& screen) {
  startBattle(run);
  for (int i = 0; i < 400 && screen.gameover() == 0; ++i) {
    run.h.wait(1000);
    run.h.tapIf("jiaA");
  }
  EXPECT_EQ(screen.gameover(), 1);
  const battle::Outcome shown = screen.announced();
  run.h.wait(5000);  // skills of the last round land before the confirm
  run.h.tap("nexta");
  LadderRun::settle();
  return shown;
}

}  // namespace laddertest
