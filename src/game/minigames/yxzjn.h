#pragma once
// The skill quiz. This first form sets the gold it plays with, pops its rules
// notice and closes with `clo`; the questions come with the mini-games.
#include <memory>

#include "game/allmc/library_clip.h"

class ggb;

namespace game {

class yxzjn : public allmc::LibraryClip {
 public:
  yxzjn();
  void clofun(platform::Event&);
  void delthis(platform::Event&);

 private:
  std::shared_ptr<ggb> newggb;
};

}  // namespace game
