#pragma once
// The automation's way into the online screens: `open webGame` builds a new
// ladder screen on top of the root; `open wgame` and `open wfbgame` a new
// online battle, which needs a roster and an opponent team of five heroes.
namespace game {

void registerOnlineScreens();

}  // namespace game
