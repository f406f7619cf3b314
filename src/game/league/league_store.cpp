/*
 * Gathers the writes into one batch and hands it to IndexState::commit; with no store open it
 * logs, drops them and tells the caller nothing.
 */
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
  auto batch = store->batch();
  for (auto& [key, value] : writes) batch.set(key, std::move(value));
  IndexState::commit(batch);
}

}  // namespace game
