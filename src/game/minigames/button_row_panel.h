#pragma once
// A panel of the games of chance with five buttons `a1` … `a5` that answer
// together: armed by addfun, disarmed by remfun, each press handed to the
// panel's own press(). Panels that dim their buttons while disarmed say so.
#include <string_view>

#include "game/allmc/library_clip.h"

namespace game {

class ButtonRowPanel : public allmc::LibraryClip {
 public:
  static constexpr int kButtons = 5;

  void a1fun(platform::Event&);
  void a2fun(platform::Event&);
  void a3fun(platform::Event&);
  void a4fun(platform::Event&);
  void a5fun(platform::Event&);
  void addfun();
  void remfun();

  // Hides a hint clip and makes it stop and hide again whenever it comes
  // round to its first frame.
  static void prepareHint(platform::Clip& hint);
  // Shows a hint clip and plays it from its second frame, once round.
  static void playHint(platform::Clip& hint);

 protected:
  // `dimmed`: the alpha of the buttons while disarmed (1: no change).
  ButtonRowPanel(std::string_view clipName, double dimmed);
  // Button 1 … 5 pressed.
  virtual void press(int button) = 0;

 private:
  double dimmed_;
};

}  // namespace game
