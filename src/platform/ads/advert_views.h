#pragma once
// The display side of the local adverts: the layer they sit in, the
// interstitial overlay with its close button, and plain house views for
// when no art is supplied.
#include <cstdint>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"

namespace platform {

// Holds the adverts; each frame it moves itself back above the other
// children of its parent if something was added over it.
class AdvertLayer : public DisplayObject {
 public:
  AdvertLayer();
  std::string className() const override { return "AdvertLayer"; }

 private:
  void keepOnTop(Event&);
};

// A full-screen interstitial: a dark backdrop that takes every tap, the
// advert centred on it and a "close" button at the top right that takes the
// overlay off the screen.
class InterstitialOverlay : public DisplayObject {
 public:
  explicit InterstitialOverlay(DisplayPtr view);
  std::string className() const override { return "InterstitialOverlay"; }

 private:
  void closefun(Event&);
};

// Centres a view horizontally in the 1024 × 768 space; `bottom` puts its
// lower edge on the bottom of the screen, else it is centred vertically.
void centreOnScreen(DisplayObject& view, bool bottom);

// A clip of one frame: a rounded panel of a given size and colours.
DisplayPtr makePanel(std::string name, int width, int height, std::uint32_t fill, std::uint32_t border);

DisplayPtr plainBannerView();
DisplayPtr plainInterstitialView();

}  // namespace platform
