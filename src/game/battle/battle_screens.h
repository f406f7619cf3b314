#pragma once
// The automation's way into the battle screens: `open game`, `open fbgame`
// and `open gamesms` each build a new screen on top of the root, as the
// league hub builds a battle on top of itself.
namespace game {

// Registers the three screens with the driver's `open` command. Opening a
// league battle needs the root and a roster of five heroes; without them the
// command fails with a platform::DriverError that says what is missing.
void registerBattleScreens();

}  // namespace game
