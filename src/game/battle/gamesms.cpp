/*
 * Builds a static screen: five cards that get names but are not added to the display here, and a
 * notice box showing the rules text.
 */
#include "game/battle/gamesms.h"

#include <string>

#include "game/allmc/motions.h"
#include "game/battle/battle_texts.h"

namespace game {

gamesms::gamesms() : LibraryClip("gamesms"), notice(std::make_shared<ggb>()) {
  requireClips({"quitGameBtn"});
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i] = std::make_shared<Coins>();
    cards[i]->setName("a" + std::to_string(i + 1));
  }
  allmc::showAtFullSize(*this, notice, std::string(battletext::kRules));
}

}  // namespace game
