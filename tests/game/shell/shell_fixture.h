#pragma once
// A fresh run of the game's root on a headless stage: the store in a temp
// folder of the harness, a seeded random source, adverts off the stage's
// way, and the root built as the launch builds it.
#include <functional>
#include <memory>

#include "game/shell/boot.h"
#include "game/shell/index.h"
#include "platform/ads/advert_service.h"
#include "platform/ads/local_advert_provider.h"
#include "platform/store/store.h"
#include "platform/system/app.h"
#include "support/harness.h"

namespace shelltest {

struct RootRun {
  explicit RootRun(std::uint64_t seed = 7) : RootRun(seed, {}) {}
  // A run whose save store holds what `fill` wrote into it before the root
  // was built, as a store left by an earlier run.
  RootRun(std::uint64_t seed, const std::function<void(platform::Store&)>& fill) : h(seed) {
    if (fill) {
      platform::Store earlier(game::IndexState::kStoreName, h.storeDir());
      fill(earlier);
      earlier.flush();
    }
    platform::LocalAdvertOptions ads;
    ads.enabled = false;
    platform::setAdverts(std::make_unique<platform::LocalAdvertProvider>(ads));
    root = game::startRoot(h.storeDir());
  }
  ~RootRun() {
    root->removeFromParent();
    root.reset();
    platform::clearExitRequest();
  }
  testsupport::Harness h;
  std::shared_ptr<game::index> root;
};

}  // namespace shelltest
