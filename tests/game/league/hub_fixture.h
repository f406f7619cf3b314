#pragma once
// A later run's league hub, set up by the title's play button from a store
// that holds a roster: the hub as a returning player finds it.
#include <initializer_list>
#include <vector>

#include "game/allmc/message_boxes.h"
#include "game/league/lianshai.h"
#include "game/shell/shell_fixture.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/store/store.h"

namespace hubtest {

inline std::vector<velk::Hero> roster(std::initializer_list<int> ids) {
  std::vector<velk::Hero> heroes;
  for (int id : ids) heroes.push_back(velk::deepCopy(velk::herobject::hero(id)));
  return heroes;
}

// What the store holds before play is pressed.
struct SavedRun {
  std::vector<velk::Hero> heroes = roster({31, 32, 33, 34, 35});
  int gold = 5000;
  int tier = 1;
  int round = 0;
  const char* points = "[0,0,0,0,0,0,0,0]";
  std::vector<int> items = {1, 2};
};

// Writes the saved run into `store`.
inline void seedStore(platform::Store& store, const SavedRun& saved) {
  store.set("heroarr", velk::herosToValue(saved.heroes));
  platform::Array ids;
  std::vector<velk::Item> items;
  for (const auto& h : saved.heroes) ids.emplace_back(h.ID.toInt());
  for (int id : saved.items) items.push_back(velk::daojue::djue(id));
  store.set("kparr", platform::Value(std::move(ids)));
  store.set("jqian", saved.gold);
  store.set("lsjb", saved.tier);
  store.set("lslc", saved.round);
  store.set("zdjf", *platform::decodeJson(saved.points));
  store.set("daojue", velk::itemsToValue(items));
  store.flush();
}

// A stored career of `gold` in the run's store, as the games played for gold
// read it when they open.
inline void seedCareerGold(int gold) {
  SavedRun saved;
  saved.gold = gold;
  seedStore(*game::IndexState::kksa, saved);
}

struct HubRun {
  explicit HubRun(const SavedRun& saved = {}, std::uint64_t seed = 7) : run(seed) {
    seedStore(*game::IndexState::kksa, saved);
    run.h.frames(2);
    run.h.tap("btnPlay");
  }

  game::lianshai& hub() { return *run.root->Lianshai; }
  testsupport::Harness& h() { return run.h; }
  // Closes the welcome notice once it has grown in.
  void closeNotice() {
    run.h.wait(1000);
    run.h.tap("nexta");
  }
  bool noticeShown() { return hub().newggb->parent() == &hub(); }
  std::string noticeText() { return hub().newggb->ggnl().text(); }

  shelltest::RootRun run;
};

// The store as another run would read it from the file.
inline platform::Value onFile(HubRun& run, const char* key) {
  platform::Store file(game::IndexState::kStoreName, run.h().storeDir());
  return file.get(key);
}

}  // namespace hubtest
