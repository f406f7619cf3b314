#pragma once
// A fresh run of the game's root on a headless stage: the store in a temp
// folder of the harness, a seeded random source, adverts off the stage's
// way, and the root built as the launch builds it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "game/shell/index_state.h"
#include "platform/ads/advert_service.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/store/store.h"
#include "platform/system/app.h"
#include "support/harness.h"

namespace shelltest {

struct RootRun {
  // With `storeFrom`, the run starts on a copy of the store in that folder,
  // as a restart on that device would.
  explicit RootRun(std::uint64_t seed = 7, const std::filesystem::path& storeFrom = {}) : h(seed) {
    if (!storeFrom.empty()) copyStore(storeFrom);
    start();
  }
  // A run whose save store holds what `fill` wrote into it before the root
  // was built, as a store left by an earlier run.
  RootRun(std::uint64_t seed, const std::function<void(platform::Store&)>& fill) : h(seed) {
    if (fill) {
      platform::Store earlier(game::IndexState::kStoreName, h.storeDir());
      fill(earlier);
      earlier.flush();
    }
    start();
  }
  ~RootRun() {
    root->removeFromParent();
    root.reset();
    platform::clearExitRequest();
  }
  testsupport::Harness h;
  std::shared_ptr<game::index> root;

 private:
  void start() {
    platform::LocalAdvertOptions ads;
    ads.enabled = false;
    platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>(ads));
    root = game::startRoot(h.storeDir());
  }
  // The database and any journal beside it; not the lock of the run that used it.
  void copyStore(const std::filesystem::path& from) {
    const std::string database = std::string(game::IndexState::kStoreName) + ".sqlite";
    for (const auto& entry : std::filesystem::directory_iterator(from))
      if (entry.path().filename().string().rfind(database, 0) == 0)
        std::filesystem::copy_file(entry.path(), h.storeDir() / entry.path().filename());
  }
};

}  // namespace shelltest
