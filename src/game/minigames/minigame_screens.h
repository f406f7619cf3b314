#pragma once
// The automation's way into the mini-games: `open yxzjn` and the other
// mini-game class names build a new screen on top of the root.
namespace game {

void registerMiniGameScreens();

}  // namespace game
