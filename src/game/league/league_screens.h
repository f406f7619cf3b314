#pragma once
// The league screens that the automation's `open CLASS` can build: the hero
// gallery (which no screen opens) and the card album.
namespace game {

void registerLeagueScreens();

}  // namespace game
