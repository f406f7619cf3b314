/*
 * Dresses the skill card by choosing two frames and one text; every call replaces all three, so
 * one card can serve several casts.
 */
#include "game/allmc/skill_card.h"

#include "game/allmc/picture_frames.h"

agjmb::agjmb() : LibraryClip("agjmb") {
  requireClips({"Coin", "jn"});
  requireTexts({"jnsm"});
}

void agjmb::dress(int heroId, int slot, const std::string& description) {
  Coin().gotoAndStop(allmc::heroFrame(heroId));
  jn().gotoAndStop(allmc::skillIconFrame(heroId, slot));
  jnsm().setText(description);
}
