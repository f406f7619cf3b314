// Every game test hears the game's own sounds, as the game does from boot()
// on: the screens time music loops and voices by their lengths.
#include <gtest/gtest.h>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/sound_library.h"

namespace {

class GameSounds : public ::testing::Environment {
 public:
  void SetUp() override { platform::setSoundRecipes(sounds::composeSound); }
  void TearDown() override { platform::setSoundRecipes({}); }
};

[[maybe_unused]] const ::testing::Environment* const kGameSounds =
    ::testing::AddGlobalTestEnvironment(new GameSounds);

}  // namespace
