#pragma once
// The standings table of the league hub: the eight teams of the player's
// tier with their points, most first (row 1) to fewest (row 8), refreshed
// from the league state on every frame for the whole run. The hub writes the
// tier label `lsjb` and reads the rows back.
#include "game/allmc/library_clip.h"

namespace game {

class lspm : public allmc::LibraryClip {
 public:
  lspm();

  void onEnterFrameHandler(platform::Event&);

  platform::TextField& lsjb() const { return textPart("lsjb"); }
  // Row 1..8: the team's name and its points.
  platform::TextField& paim(int row) const;
  platform::TextField& jifen(int row) const;

 private:
  void showFirstNames();
};

}  // namespace game
