#pragma once
// Clips of the widget family that the art carries but no screen makes.
#include <string_view>

#include "game/allmc/library_clip.h"

// A card-like clip; its marks `sel`, `seld` and `yigou` start hidden.
class bsjqjn : public allmc::LibraryClip {
 public:
  bsjqjn();
  platform::Clip& sel() const { return clipPart("sel"); }
  platform::Clip& seld() const { return clipPart("seld"); }
  platform::TextField& xl() const { return textPart("xl"); }
  platform::Clip& yigou() const { return clipPart("yigou"); }
};

// A picture of 31 frames; it stops on whichever frame it reaches, and on
// frame 1 it also hides `seld` and `db`.
class kptu : public allmc::LibraryClip {
 public:
  static constexpr int kFrames = 31;

  kptu();
  platform::Clip& db() const { return clipPart("db"); }
  platform::Clip& seld() const { return clipPart("seld"); }
  platform::TextField& fssh() const { return textPart("fssh"); }
  platform::TextField& smz() const { return textPart("smz"); }
  platform::TextField& wlsh() const { return textPart("wlsh"); }
  platform::Clip& xl() const { return clipPart("xl"); }
  platform::Clip& zs() const { return clipPart("zs"); }

 private:
  void enterFirstFrame();
};

namespace allmc {

// A clip whose one part `gb` is inert: neither it nor its children take taps.
class InertCover : public LibraryClip {
 public:
  platform::Clip& gb() const { return clipPart("gb"); }

 protected:
  explicit InertCover(std::string_view clipName);
};

}  // namespace allmc

class delaaa : public allmc::InertCover {
 public:
  delaaa();
};

class delaab : public allmc::InertCover {
 public:
  delaab();
};
