#pragma once
// The hero card. It shows the picture of hero ID at frame ID, the hero's life
// in `xl`, and marks over the picture: `sel` (may be tapped as a target),
// `seld` (details shown), `hx` (stunned), `wd` (invincible), `yigou`
// (bought), `fallen` (the hero is down: the card dims below its name). The card takes taps as a whole: a tap on a mark or the life text
// arrives with the card itself as the tapped object.
//
// A mark that has been seen on a frame tick arms the card: from then on a tap
// on the card hides that mark (selfun / seldfun), for the card's whole life.
// Screens attach their card responses to EventType::Tap, so that they run in
// one order with the card's own.
#include <string_view>

#include "game/allmc/library_clip.h"

class Coins : public allmc::LibraryClip {
 public:
  Coins();

  // The parts are read on every frame, so each lookup is remembered.
  platform::Clip& sel() const { return sel_.get(*this, "sel"); }
  platform::Clip& seld() const { return seld_.get(*this, "seld"); }
  platform::TextField& xl() const { return xl_.get(*this, "xl"); }
  platform::Clip& hx() const { return hx_.get(*this, "hx"); }
  platform::Clip& wd() const { return wd_.get(*this, "wd"); }
  platform::Clip& yigou() const { return yigou_.get(*this, "yigou"); }
  platform::Clip& fallen() const { return fallen_.get(*this, "fallen"); }

  // Each frame tick: arms the hide responses of the marks that are shown.
  // A card taken off the stage and put back (the hub's offered card) watches
  // again from then on.
  void shpdFrameHandler(platform::Event&);
  void onAddedToStage() override;
  void selfun(platform::Event&);
  void seldfun(platform::Event&);

 protected:
  // A card built from another library clip with the same parts.
  explicit Coins(std::string_view clipName);

 private:
  platform::CachedChild<platform::Clip> sel_, seld_, hx_, wd_, yigou_, fallen_;
  platform::CachedChild<platform::TextField> xl_;
};

// A card clip with one more part, `progressMask`. No screen makes one.
class InterfaceSprite : public Coins {
 public:
  InterfaceSprite();
  platform::Clip& progressMask() const { return clipPart("progressMask"); }
};
