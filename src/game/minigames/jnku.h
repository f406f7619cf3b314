#pragma once
// A skill icon cell of the quiz: frame N shows skill icon N (skill slot k of
// hero ID is frame 4 × (ID − 1) + k). Its highlight `seld` starts hidden.
#include "game/allmc/library_clip.h"

namespace game {

class jnku : public allmc::LibraryClip {
 public:
  jnku();
  platform::Clip& seld() const { return clipPart("seld"); }
};

}  // namespace game
