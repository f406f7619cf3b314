#pragma once
// The hero voices a screen holds: music1 … musicN, one per hero ID. A voice
// plays from its start at full volume; quick plays overlap.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound.h"

namespace allmc {

class HeroVoices {
 public:
  // Voices for heroes 1 … count; `owner` names the screen in the debug line
  // for a hero it holds no voice for.
  HeroVoices(int count, std::string_view owner);
  void play(int heroId) const;
  int count() const { return static_cast<int>(voices_.size()); }

 private:
  std::vector<platform::Sound> voices_;
  std::string owner_;
};

}  // namespace allmc
