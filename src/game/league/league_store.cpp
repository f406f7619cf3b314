#include "game/league/league_store.h"

#include "game/shell/index_state.h"
#include "platform/system/log.h"

namespace game {

void storeTogether(StoreWrites writes) {
  auto& store = IndexState::kksa;
  if (!store) {
    platform::debugLog("store: league writes before the store was opened; ignored");
    return;
  }
  for (auto& [key, value] : writes) store->set(key, std::move(value));
  store->flush();
}

platform::Value collectionValue(const std::vector<int>& ids) {
  platform::Array a;
  for (int id : ids) a.emplace_back(id);
  return platform::Value(std::move(a));
}

}  // namespace game
