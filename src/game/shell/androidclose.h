#pragma once
// The back-key notice. It is prepared on the root's first frame and never
// shown: the back key quits at once.
#include <string>

#include "game/allmc/library_clip.h"

namespace game {

class androidclose : public allmc::LibraryClip {
 public:
  androidclose();
  std::string lang;  // the system language as the notice read it
};

}  // namespace game
