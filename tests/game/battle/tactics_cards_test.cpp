// The offer cards of the tactics picker are drawn by the art library and
// applied by the battle engine; each keeps its own table of the ten bonuses
// (the art does not link the game), so this holds them to each other.
#include <gtest/gtest.h>

#include "art/painters.h"
#include "game/battle/engine/tactics.h"

TEST(TacticsCards, ShowTheBonusTheBattleApplies) {
  for (int frame = 1; frame <= 10; ++frame) {
    auto applied = battle::tacticsOffer(frame);
    ASSERT_TRUE(applied) << frame;
    art::TacticOffer shown = art::tacticOffer(frame);
    EXPECT_EQ(static_cast<int>(shown.kind), static_cast<int>(applied->kind)) << "frame " << frame;
    EXPECT_EQ(shown.value, applied->value) << "frame " << frame;
  }
}
