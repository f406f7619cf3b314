#include "game/league/hub_items.h"

#include "game/league/lianshai.h"
#include "platform/system/log.h"

namespace game {

HubItems::HubItems(lianshai& hub) : hub_(hub) {}

void HubItems::gmDJfun(platform::Event&) { platform::debugLog("hub: the item shop is not built yet"); }

void HubItems::itemafun(platform::Event& e) {
  platform::debugLog("hub: item slot ", hub_.slotIndexOf(e.currentTarget) + 1, " tapped; item use is not built yet");
}

void HubItems::closeItemPanel() {}

}  // namespace game
