#pragma once
// The tactics picker: three offer cards `jiaA`, `jiaB`, `jiaC`, each showing
// one of the ten bonuses (frames 1 to 10), drawn at random when the picker is
// made; two or three cards may offer the same bonus. A new picker is made for
// every pick. `quita` gets no response: the picker closes only by a pick.
#include "game/allmc/library_clip.h"

class zqzb : public allmc::LibraryClip {
 public:
  static constexpr int kOffers = 10;

  zqzb();
  platform::Clip& jiaA() const { return clipPart("jiaA"); }
  platform::Clip& jiaB() const { return clipPart("jiaB"); }
  platform::Clip& jiaC() const { return clipPart("jiaC"); }
  platform::Clip& quita() const { return clipPart("quita"); }
};
