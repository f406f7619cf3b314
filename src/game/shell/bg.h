#pragma once
// The title screen: the buttons the root wires (hero quiz, play, sound,
// quick match), three that do nothing, and `kais`, which opens the level map
// of the recipe puzzle. The title screen stays under every other screen.
#include <memory>

#include "game/allmc/library_clip.h"
#include "platform/time/timer.h"

namespace game {

class guan;

class bg : public allmc::LibraryClip {
 public:
  bg();
  std::shared_ptr<guan> newguan;  // the level map, built once with the title

  void fl_TapHandler_23(platform::Event&);  // tap on kais
  void kaisTimerfun(platform::Event&);      // 200 ms later: the level map comes up
  void clofun(platform::Event&);            // the level map's close button

  // The sound switch shows the music's state: its `soundOff` mark (the
  // speaker struck through) is up while the music is off.
  void showMusicOn(bool on);

 private:
  std::shared_ptr<platform::Timer> kaisTimer_;
};

}  // namespace game
