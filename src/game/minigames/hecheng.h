#pragma once
// A recipe board: the picture of its target item `hcjg` and up to four slots
// `a1` … `a4` (recipe slots, DaojA pieces), each over its drop area `b1` …
// `b4`, a disc under the middle of the slot: a held piece counts as over a
// slot when it covers part of that disc, so a piece dropped on one slot never
// touches its neighbour's.
// Frame n shows n slots, centred under the target.
#include <memory>

#include "game/allmc/library_clip.h"
#include "game/minigames/Daoj.h"

namespace game {

class hecheng : public allmc::LibraryClip {
 public:
  static constexpr int kMostSlots = 4;
  hecheng();

  DaojA& slot(int k) const;               // a1 … a4
  platform::Clip& dropArea(int k) const;  // b1 … b4
  platform::Clip& hcjg() const { return clipPart("hcjg"); }

  // Frame n (1..4): slots 1..n shown in place, the others hidden.
  void showSlots(int n);
};

}  // namespace game
