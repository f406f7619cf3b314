#pragma once
// The rules screen of a core-hero mode that the battles do not play: its
// notice box explains the mode at full size. Nothing opens it, and nothing
// on it answers a tap.
#include <array>
#include <memory>

#include "game/allmc/coins.h"
#include "game/allmc/library_clip.h"
#include "game/allmc/message_boxes.h"

namespace game {

class gamesms : public allmc::LibraryClip {
 public:
  gamesms();

  std::array<std::shared_ptr<Coins>, 5> cards;  // a1..a5, neither framed nor shown
  std::shared_ptr<ggb> notice;                   // `ggb`
};

}  // namespace game
