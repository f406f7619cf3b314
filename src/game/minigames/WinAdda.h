#pragma once
// The answer boxes: a message with one, two or three buttons on the bar
// `an`, set up by one static call. A box judges the tapped button against
// the right answer its caller gave, counts, and removes itself. A caller that
// must act on the close listens for taps on `an`: they reach it after the
// box's own handling.
//
// Bar layouts and the answer value of each button:
//   1: clo = 0;  2: sel1 = 1, sel2 = 0;  3: sel1 = 2, sel2 = 1, sel3 = 0.
//
// `WinAdda` flies in and keeps the tallies in `index` (wdtadd, wdtzq and the
// reset on gameover); `WinAdd` takes mouse clicks, stays where its caller put
// it (about its centre) and keeps no tallies.
#include <optional>
#include <string>

#include "game/allmc/library_clip.h"
#include "platform/display/geometry.h"

namespace game {

using Label = std::optional<std::string>;

class WinAdda : public allmc::LibraryClip {
 public:
  WinAdda();
  static int qdnext;  // the answer value of the button just tapped
  static int zqpd;    // the right answer of the open box (layouts 2 and 3)

  // `dis` must already be on its parent; `num` is the layout 1..3; `pdt`
  // the right answer; the labels that the layout shows must be given.
  static void WinUP(WinAdda& dis, int num, const std::string& tex, int pdt, Label tex1 = std::nullopt,
                    Label tex2 = std::nullopt, Label tex3 = std::nullopt);

  void pd3gefun();  // three-button close: judge, count, remove
  void pdclofun();  // one- and two-button close: judge, count, remove, reset on request
  void clofun();    // counts a close and removes the box

  platform::Clip& an() const { return clipPart("an"); }

  void clotap(platform::Event&);
  void sel1tap(platform::Event&);
  void sel2tap(platform::Event&);
  void sel3tap(platform::Event&);

 private:
  int layout_ = 1;
};

class WinAdd : public allmc::LibraryClip {
 public:
  WinAdd();
  static int qdnext;
  static int zqpd;

  static void WinUP(WinAdd& dis, int num, const std::string& tex, int pdt, Label tex1 = std::nullopt,
                    Label tex2 = std::nullopt, Label tex3 = std::nullopt);

  void pd3gefun();
  void pdclofun();
  void clofun();

  platform::Clip& an() const { return clipPart("an"); }

  void cloclick(platform::Event&);
  void sel1click(platform::Event&);
  void sel2click(platform::Event&);
  void sel3click(platform::Event&);
};

// Moves the registration point of `obj` to `point` (in its own coordinates)
// without moving what is seen: the children shift by minus the point and the
// object moves to where the point stood in its parent.
void RegPoint(platform::DisplayObject& obj, platform::Point point);

// Shows layout 1..3 on an answer bar: its frame, the buttons of the layout in
// their places, the labels over them (they let taps through to the buttons).
void showBarLayout(platform::Clip& bar, int layout);

}  // namespace game
