/*
 * Paints the local adverts' shapes pixel by pixel and arranges them as display objects. PanelArt
 * supplies the rounded rectangles, wrapped in one-frame clips, and a house view lays a text field
 * over such a panel. The overlay stacks backdrop, advert and close button in that order: hit
 * testing tries the last child first, so the button gets its taps before the backdrop can take
 * them.
 */
#include "platform/ads/advert_views.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace platform {

namespace {

constexpr std::uint32_t kNightBlue = 0xff1b2440;
constexpr std::uint32_t kGold = 0xffd4a640;
constexpr std::uint32_t kParchment = 0xfff3e6c4;
constexpr std::uint32_t kInk = 0xff2a2118;
constexpr std::uint32_t kBackdrop = 0xc8000000;
constexpr int kBorder = 3;

// One frame: a rounded rectangle with a border, optionally crossed (the
// close button).
class PanelArt : public ClipArt {
 public:
  // Neither side may be shorter than twice the radius, or the clamps in outside() get crossed
  // limits. The radius must also reach kBorder for the fill to show, since no point lies deeper
  // than the radius.
  PanelArt(int width, int height, std::uint32_t fill, std::uint32_t border, int radius, bool cross)
      : width_(width), height_(height), fill_(fill), border_(border), radius_(radius), cross_(cross) {}

  int totalFrames() const override { return 1; }
  Rect frameRect(int) const override { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }
  SurfacePtr frameSurface(int) const override {
    if (!surface_) surface_ = draw();
    return surface_;
  }

 private:
  // Distance outside the rounded rectangle (negative inside).
  double outside(double x, double y) const {
    // Measures from the nearest point of the rectangle inset by the radius. In a 468 × 60 panel of
    // radius 10, the corner pixel's centre (0.5, 0.5) lies 13.4 from (10, 10), giving 3.4:
    // outside. Halfway along the top edge the distance is 9.5, giving -0.5: border.
    const double cx = std::clamp(x, static_cast<double>(radius_), static_cast<double>(width_ - radius_));
    const double cy = std::clamp(y, static_cast<double>(radius_), static_cast<double>(height_ - radius_));
    return std::hypot(x - cx, y - cy) - radius_;
  }

  bool onCross(double x, double y) const {
    const double margin = width_ * 0.3;
    if (x < margin || x > width_ - margin || y < margin || y > height_ - margin) return false;
    const double u = (x - margin) / (width_ - 2 * margin), v = (y - margin) / (height_ - 2 * margin);
    // u and v run from 0 to 1 between the margins, so the stroke is scaled to match: on the
    // 56-pixel button the span is 22.4 and 2.5 becomes about 0.11.
    const double thickness = 2.5 / (width_ - 2 * margin);
    return std::fabs(u - v) < thickness || std::fabs(u + v - 1) < thickness;
  }

  SurfacePtr draw() const {
    auto s = std::make_shared<Surface>(width_, height_, 0u);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double d = outside(px, py);
        if (d > 0) continue;
        std::uint32_t colour = d > -kBorder ? border_ : fill_;
        if (cross_ && onCross(px, py)) colour = kInk;
        s->at(x, y) = colour;
      }
    }
    return s;
  }

  int width_, height_;
  std::uint32_t fill_, border_;
  int radius_;
  bool cross_;
  mutable SurfacePtr surface_;
};

std::shared_ptr<Clip> panelClip(std::string name, std::shared_ptr<const ClipArt> art) {
  auto clip = std::make_shared<Clip>(std::move(name), 1);
  clip->setArt(std::move(art));
  return clip;
}

DisplayPtr label(std::string text, double width, double height, double size, std::uint32_t colour) {
  auto field = std::make_shared<TextField>("advertText", width, height);
  TextFormat format;
  format.size = size;
  format.colour = colour;
  format.align = TextAlign::Centre;
  format.bold = true;
  field->setFormat(format);
  field->setText(std::move(text));
  field->setMouseEnabled(false);
  return field;
}

DisplayPtr labelledPanel(std::string name, int width, int height, std::uint32_t fill, std::uint32_t textColour,
                         std::string text, double textSize) {
  auto view = std::make_shared<DisplayObject>(std::move(name));
  view->addChild(makePanel("advertPanel", width, height, fill, kGold));
  auto caption = label(std::move(text), width, textSize * 1.6, textSize, textColour);
  caption->setY((height - textSize * 1.6) / 2);
  view->addChild(caption);
  return view;
}

}  // namespace

AdvertLayer::AdvertLayer() : DisplayObject("adverts") {
  addEventListener(EventType::FrameTick, this, &AdvertLayer::keepOnTop);
}

void AdvertLayer::keepOnTop(Event&) {
  DisplayObject* host = parent();
  if (!host || host->children().empty() || host->children().back().get() == this) return;
  // Adding a child to the parent it already has moves it to the end without running the stage
  // hooks, so the layer's frame listener survives.
  if (DisplayPtr me = self()) host->addChild(me);
}

InterstitialOverlay::InterstitialOverlay(DisplayPtr view) : DisplayObject("interstitial") {
  // At radius 0 the whole rectangle takes the border colour, so fill and border are given the same
  // value.
  addChild(panelClip("backdrop",
                     std::make_shared<PanelArt>(static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight),
                                                kBackdrop, kBackdrop, 0, false)));
  centreOnScreen(*view, false);
  addChild(std::move(view));
  constexpr int kSize = 56;
  auto close = std::make_shared<Button>("close", 1);
  close->setArt(std::make_shared<PanelArt>(kSize, kSize, kGold, kInk, kSize / 2, true));
  close->setPosition(Stage::kWidth - kSize - 16, 16);
  close->addEventListener(EventType::Click, this, &InterstitialOverlay::closefun);
  addChild(close);
}

// The parent may hold the last reference to the overlay, so nothing here may touch it after this
// call.
void InterstitialOverlay::closefun(Event&) { removeFromParent(); }

void centreOnScreen(DisplayObject& view, bool bottom) {
  const Rect b = view.localBounds();
  // Subtracting the scaled b.x allows for art whose origin is not its left edge: a 468-wide view
  // at scale 1 gets x = 278 when its bounds start at 0, and 512 when they start at -234.
  view.setX((Stage::kWidth - b.w * view.scaleX()) / 2 - b.x * view.scaleX());
  view.setY(bottom ? Stage::kHeight - b.bottom() * view.scaleY()
                   : (Stage::kHeight - b.h * view.scaleY()) / 2 - b.y * view.scaleY());
}

DisplayPtr makePanel(std::string name, int width, int height, std::uint32_t fill, std::uint32_t border) {
  return panelClip(std::move(name), std::make_shared<PanelArt>(width, height, fill, border, 10, false));
}

DisplayPtr plainBannerView() { return labelledPanel("houseBanner", 468, 60, kNightBlue, kGold, "广告", 24); }

DisplayPtr plainInterstitialView() { return labelledPanel("houseAdvert", 640, 400, kParchment, kInk, "精彩推荐", 40); }

}  // namespace platform
