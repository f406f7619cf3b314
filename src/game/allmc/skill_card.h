#pragma once
// The skill card that shows a cast skill and flies to its target: the
// caster's picture `Coin`, the skill's icon `jn` and its description `jnsm`.
#include <string>

#include "game/allmc/library_clip.h"

class agjmb : public allmc::LibraryClip {
 public:
  agjmb();
  platform::Clip& Coin() const { return clipPart("Coin"); }
  platform::Clip& jn() const { return clipPart("jn"); }
  platform::TextField& jnsm() const { return textPart("jnsm"); }

  // Shows the skill of slot 1..4 of hero `heroId` with its description.
  void dress(int heroId, int slot, const std::string& description);
};
