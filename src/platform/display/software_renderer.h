#pragma once
// The software renderer: draws the display tree into a CPU surface. The
// window uploads that surface each frame and headless screenshots save it,
// so tests, screenshots and the window show the same pixels.
//
// Each object is drawn with the transform, alpha and colour offset combined
// down from the root (alphas multiply, colour offsets add and are clamped per
// channel); invisible objects and objects at alpha 0 are left out with their
// subtrees. Surfaces are resampled bilinearly when scaled or placed between
// pixels, and copied pixel for pixel otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/blend.h"
#include "platform/display/display_object.h"
#include "platform/display/pixel_box.h"

namespace platform {

enum class Sampling { Nearest, Bilinear };

// The colour of `src` at the point (u, v) of its pixel grid (pixel x covers
// u in [x, x + 1)); transparent outside the surface.
std::uint32_t sampleSurface(const Surface& src, double u, double v, Sampling sampling = Sampling::Bilinear);

// Draws the pixels of `src`, which cover `rect` of some object's own
// coordinates, through `toSurface` (object coordinates -> pixels of `into`).
void drawSurface(Surface& into, const Surface& src, const Rect& rect, const Transform& toSurface, double alpha = 1,
                 const ColourOffset& offset = {}, Sampling sampling = Sampling::Bilinear);

// Draws `object` and its visible subtree into `into`. `parentToSurface` maps
// the coordinates of the object's parent onto the surface's pixels.
void drawTree(const DisplayObject& object, Surface& into, const Transform& parentToSurface = {},
              Sampling sampling = Sampling::Bilinear);

class ResampleCache;

// A frame buffer of a fixed size that the whole stage is drawn into. Each
// frame keeps what the last one drew where nothing changed: only the boxes
// that an object's content left, entered or changed in are cleared and drawn
// again, with whatever covers them; the result is the same, pixel for pixel,
// as drawing the whole frame afresh. A surface drawn scaled at the same place
// in two frames running is resampled once and kept until a frame no longer
// draws it there.
class SoftwareRenderer {
 public:
  explicit SoftwareRenderer(int width = 1024, int height = 768);
  ~SoftwareRenderer();
  SoftwareRenderer(SoftwareRenderer&&) noexcept;
  SoftwareRenderer& operator=(SoftwareRenderer&&) noexcept;
  // Clears the frame to `background` and draws `root` with its subtree.
  const Surface& render(const DisplayObject& root, std::uint32_t background = 0xff000000);
  const Surface& frame() const { return frame_; }
  // The boxes of the frame that the last render drew again (the whole frame
  // after the first one; none when nothing showed a change).
  const std::vector<PixelBox>& changedBoxes() const { return changed_; }
  void setSampling(Sampling s) { sampling_ = s; }

 private:
  struct Drawn;
  Surface frame_;
  Sampling sampling_ = Sampling::Bilinear;
  std::unique_ptr<ResampleCache> cache_;
  std::unique_ptr<Drawn> drawn_;  // what the frame holds now
  std::vector<PixelBox> changed_;
};

// Installs this renderer as the subtree rasterizer of snapshots (see
// snapshot.h): the subject's own content and children are drawn in its own
// coordinates, without its own position, scale, alpha or colour offset.
void installSubtreeRasterizer();

// Pixel-accurate overlap of two display objects: true when some point of the
// screen is covered by an opaque-enough pixel (alpha at least half) of both,
// each drawn with its visible subtree under its global transform. The two
// objects' own alpha and visibility do not count: the test compares shapes.
bool overlaps(const DisplayObject& a, const DisplayObject& b);

}  // namespace platform
