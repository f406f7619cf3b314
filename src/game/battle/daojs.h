#pragma once
// The countdown before a round: faces 1 to 4, one second each. The clip
// counts on its own 1000 ms timer and shows the face it has reached on every
// frame; on the first frame after its fourth tick it stops and takes itself
// off whatever holds it, before that frame is drawn, so face 5 is never seen.
#include "game/allmc/library_clip.h"
#include "platform/time/timer.h"

namespace game {

class daojs : public allmc::LibraryClip {
 public:
  static constexpr int kFaces = 4;
  static constexpr double kSecondMs = 1000;

  daojs();

  int sj = 1;                            // the face to show
  platform::TimerPtr timsta;             // repeating 1000 ms

  void letgofun(platform::Event&);         // a second has passed
  void shpdFrameHandler(platform::Event&);  // shows face `sj`; goes after the last one
  // Stops counting and takes the clip off at once (its battle has gone).
  void cancel();
};

}  // namespace game
