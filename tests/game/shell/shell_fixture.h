#pragma once
// A fresh run of the game's root on a headless stage: the store in a temp
// folder of the harness, a seeded random source, adverts off the stage's
// way, and the root built as the launch builds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/ads/advert_service.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/store/store.h"
#include "platform/system/app.h"
#include "support/harness.h"

namespace shelltest {

// `beforeStart` runs on the store's folder before the root opens the store
// (to plant a save, or a fault of the folder); what it answers is held until
// the run ends, and let go before the folder is removed.
struct RootRun {
  using BeforeStart = std::function<std::shared_ptr<void>(const std::filesystem::path& storeDir)>;
  explicit RootRun(std::uint64_t seed = 7, const BeforeStart& beforeStart = {}) : h(seed) {
    if (beforeStart) held = beforeStart(h.storeDir());
    platform::LocalAdvertOptions ads;
    ads.enabled = false;
    platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>(ads));
    root = game::startRoot(h.storeDir());
  }
  // With `storeFrom`, the run starts on a copy of the store in that folder,
  // as a restart on that device would.
  RootRun(std::uint64_t seed, const std::filesystem::path& storeFrom) : RootRun(seed, copiedFrom(storeFrom)) {}
  // A run whose save store holds what `fill` wrote into it before the root
  // was built, as a store left by an earlier run.
  RootRun(std::uint64_t seed, const std::function<void(platform::Store&)>& fill) : RootRun(seed, filledBy(fill)) {}
  ~RootRun() {
    root->removeFromParent();
    root.reset();
    platform::clearExitRequest();
  }
  testsupport::Harness h;
  std::shared_ptr<void> held;
  std::shared_ptr<game::index> root;

 private:
  // The database and any journal beside it; not the lock of the run that used it.
  static BeforeStart copiedFrom(const std::filesystem::path& from) {
    return [from](const std::filesystem::path& storeDir) -> std::shared_ptr<void> {
      const std::string database = std::string(game::IndexState::kStoreName) + ".sqlite";
      for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.path().filename().string().rfind(database, 0) == 0)
          std::filesystem::copy_file(entry.path(), storeDir / entry.path().filename());
      return nullptr;
    };
  }
  static BeforeStart filledBy(const std::function<void(platform::Store&)>& fill) {
    return [fill](const std::filesystem::path& storeDir) -> std::shared_ptr<void> {
      if (!fill) return nullptr;
      platform::Store earlier(game::IndexState::kStoreName, storeDir);
      fill(earlier);
      earlier.flush();
      return nullptr;
    };
  }
};

// A career in its second tier: roster 40..44 (the third hero upgraded by an
// item), a wider collection, two items, points, round 3 and 7777 gold.
inline void storeCareer(platform::Store& store) {
  std::vector<velk::Hero> roster;
  for (int id : {40, 41, 42, 43, 44}) roster.push_back(velk::deepCopy(velk::herobject::hero(id)));
  roster[2].wlsh = roster[2].wlsh + 21;  // an item upgrade
  namespace savekey = game::savekey;
  auto batch = store.batch();
  batch.set(savekey::kRoster, velk::herosToValue(roster))
      .set(savekey::kCollection, *platform::decodeJson("[31,32,33,34,35,40,41,42,43,44]"))
      .set(savekey::kOwnedItems, velk::itemsToValue({velk::daojue::djue(3), velk::daojue::djue(11)}))
      .set(savekey::kPoints, *platform::decodeJson("[3,6,0,9,3,0,3,12]"))
      .set(savekey::kRound, 3)
      .set(savekey::kTier, 2)
      .set(savekey::kGold, 7777);
  ASSERT_TRUE(batch.commit());
}

inline constexpr std::string_view kCareerKeys[] = {
    game::savekey::kRoster, game::savekey::kCollection, game::savekey::kOwnedItems, game::savekey::kPoints,
    game::savekey::kRound,  game::savekey::kTier,       game::savekey::kGold};

// Plays a league round to its booking: the hub stores points, round and gold.
inline void bookAWin(RootRun& run) {
  game::IndexState::pdsy = 1;
  run.h.frames(1);
}

// The hero IDs of the roster in slot order.
inline std::vector<int> rosterIds() {
  std::vector<int> ids;
  for (const auto& h : game::IndexState::heroArr) ids.push_back(h.ID.toInt());
  return ids;
}

}  // namespace shelltest
