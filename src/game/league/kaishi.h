#pragma once
// The first-purchase screen: the player buys five starting heroes from the
// offer of heroes 31 to 54 with the starting gold. When the fifth is bought
// the roster and gold are stored and the root is told (index::Lsgo); closing
// the completion notice stores the card collection and uncovers the hub.
#include <memory>
#include <vector>

#include "game/allmc/library_clip.h"

class Coins;
class ggb;

namespace game {

class kaishi : public allmc::LibraryClip {
 public:
  kaishi();
  void quitfun(platform::Event&);
  void Kpfun(platform::Event&);       // tap on an offered card: buys it
  void shpdFrameHandler(platform::Event&);
  void delthis(platform::Event&);     // confirm of the notice

  static constexpr int kFirstOffer = 31;
  static constexpr int kLastOffer = 54;

 private:
  void upthis(const std::string& text);
  std::vector<std::shared_ptr<Coins>> cards_;
  std::shared_ptr<ggb> newggb;
  bool complete_ = false;
};

}  // namespace game
