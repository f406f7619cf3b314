#pragma once
// The item shop panel: twelve item icons `dj1` … `dj12`, each showing its
// item, and the close button `quita`. The owner attaches one response to each
// icon and to `quita`; an icon takes taps as a whole.
#include "game/allmc/library_clip.h"

class gmdj : public allmc::LibraryClip {
 public:
  static constexpr int kIcons = 12;

  gmdj();
  platform::Clip& quita() const { return clipPart("quita"); }
  platform::Clip& gjmb() const { return clipPart("gjmb"); }
  // The icon dj1 … dj12 (n = 1..12).
  platform::Clip& dj(int n) const;
};
