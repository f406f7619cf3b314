#include "platform/display/software_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/snapshot.h"

namespace platform {

namespace {

double clampChannel(double v) { return std::clamp(v, 0.0, 255.0); }

struct DrawOptions {
  Sampling sampling = Sampling::Bilinear;
  bool shapesOnly = false;  // ignore alpha properties and colour offsets (overlap masks)
};

struct DrawState {
  Transform toSurface;  // this object's coordinates -> pixels
  double alpha = 1;
  ColourOffset offset;
};

bool nearlyInteger(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// A pixel with its colour offset applied, straight alpha.
std::uint32_t offsetColour(std::uint32_t c, const ColourOffset& off) {
  if (off.zero()) return c;
  return argb(alphaOf(c), static_cast<unsigned>(clampChannel(redOf(c) + off.r)),
              static_cast<unsigned>(clampChannel(greenOf(c) + off.g)),
              static_cast<unsigned>(clampChannel(blueOf(c) + off.b)));
}

// Pixel for pixel: the surface lands on whole pixels at its own size.
void copyPixels(Surface& into, const Surface& src, int ox, int oy, double alpha, const ColourOffset& off) {
  int x0 = std::max(0, ox), y0 = std::max(0, oy);
  int x1 = std::min(into.width, ox + src.width), y1 = std::min(into.height, oy + src.height);
  bool plain = alpha >= 1 && off.zero();
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* s = &src.pixels[static_cast<std::size_t>(y - oy) * src.width + (x0 - ox)];
    std::uint32_t* d = &into.pixels[static_cast<std::size_t>(y) * into.width + x0];
    for (int x = x0; x < x1; ++x, ++s, ++d) {
      std::uint32_t c = *s;
      if (alphaOf(c) == 0) continue;
      if (plain && alphaOf(c) == 255)
        *d = c;
      else
        blendPixel(*d, offsetColour(c, off), alpha);
    }
  }
}

struct Premultiplied {
  double a = 0, r = 0, g = 0, b = 0;
};

Premultiplied texel(const Surface& s, int x, int y) {
  if (!s.inside(x, y)) return {};
  std::uint32_t c = s.at(x, y);
  double a = alphaOf(c) / 255.0;
  return {a, redOf(c) * a, greenOf(c) * a, blueOf(c) * a};
}

Premultiplied sampleBilinear(const Surface& s, double u, double v) {
  u -= 0.5;
  v -= 0.5;
  int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
  double fx = u - x, fy = v - y;
  Premultiplied p[4] = {texel(s, x, y), texel(s, x + 1, y), texel(s, x, y + 1), texel(s, x + 1, y + 1)};
  double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  Premultiplied out;
  for (int i = 0; i < 4; ++i) {
    out.a += p[i].a * w[i];
    out.r += p[i].r * w[i];
    out.g += p[i].g * w[i];
    out.b += p[i].b * w[i];
  }
  return out;
}

}  // namespace

std::uint32_t sampleSurface(const Surface& s, double u, double v, Sampling sampling) {
  if (sampling == Sampling::Nearest) {
    int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    return s.inside(x, y) ? s.at(x, y) : 0u;
  }
  Premultiplied p = sampleBilinear(s, u, v);
  if (p.a <= 0) return 0;
  return argb(static_cast<unsigned>(std::lround(p.a * 255)), static_cast<unsigned>(std::lround(clampChannel(p.r / p.a))),
              static_cast<unsigned>(std::lround(clampChannel(p.g / p.a))),
              static_cast<unsigned>(std::lround(clampChannel(p.b / p.a))));
}

namespace {

void drawContent(const DisplayObject& object, Surface& into, const DrawState& state, const DrawOptions& options) {
  Rect rect = object.contentRect();
  if (rect.empty()) return;
  SurfacePtr pixels = object.contentSurface();
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return;
  drawSurface(into, *pixels, rect, state.toSurface, state.alpha, state.offset, options.sampling);
}

void drawNode(const DisplayObject& object, Surface& into, const DrawState& state, const DrawOptions& options);

void drawChildren(const DisplayObject& object, Surface& into, const DrawState& state, const DrawOptions& options) {
  for (const auto& child : object.children()) {
    if (!child->visible()) continue;
    DrawState next{state.toSurface.then(child->localTransform()), state.alpha, state.offset};
    if (!options.shapesOnly) {
      next.alpha *= child->alpha();
      const ColourOffset& o = child->colourOffset();
      next.offset = {state.offset.r + o.r, state.offset.g + o.g, state.offset.b + o.b};
    }
    drawNode(*child, into, next, options);
  }
}

void drawNode(const DisplayObject& object, Surface& into, const DrawState& state, const DrawOptions& options) {
  if (state.alpha <= 0) return;
  drawContent(object, into, state, options);
  drawChildren(object, into, state, options);
}

DrawState stateOf(const DisplayObject& object, const Transform& parentToSurface) {
  return {parentToSurface.then(object.localTransform()), object.alpha(), object.colourOffset()};
}

// The object and its subtree drawn as a shape mask over the pixels of `area`
// (global coordinates, whole pixels).
Surface shapeMask(const DisplayObject& object, const Rect& area) {
  Surface mask(static_cast<int>(area.w), static_cast<int>(area.h));
  Transform toMask{1, 1, -area.x, -area.y};
  DrawState state{toMask.then(object.globalTransform()), 1, {}};
  drawNode(object, mask, state, DrawOptions{Sampling::Nearest, true});
  return mask;
}

}  // namespace

void blendPixel(std::uint32_t& dst, std::uint32_t src, double coverage) {
  double sa = alphaOf(src) * coverage;
  if (sa <= 0) return;
  if (sa >= 255 - 1e-9) {
    dst = src | 0xff000000u;
    return;
  }
  double da = alphaOf(dst);
  if (da >= 255) {
    double t = sa / 255;
    dst = argb(255, static_cast<unsigned>(std::lround(redOf(dst) + (static_cast<double>(redOf(src)) - redOf(dst)) * t)),
               static_cast<unsigned>(std::lround(greenOf(dst) + (static_cast<double>(greenOf(src)) - greenOf(dst)) * t)),
               static_cast<unsigned>(std::lround(blueOf(dst) + (static_cast<double>(blueOf(src)) - blueOf(dst)) * t)));
    return;
  }
  double keep = da * (255 - sa) / 255;  // what shows of the destination
  double oa = sa + keep;
  auto ch = [&](unsigned s, unsigned d) { return static_cast<unsigned>(std::lround((s * sa + d * keep) / oa)); };
  dst = argb(static_cast<unsigned>(std::lround(oa)), ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)),
             ch(blueOf(src), blueOf(dst)));
}

void drawSurface(Surface& into, const Surface& src, const Rect& rect, const Transform& toSurface, double alpha,
                 const ColourOffset& offset, Sampling sampling) {
  if (alpha <= 0 || rect.empty() || src.width <= 0 || src.height <= 0) return;
  Rect target = toSurface.apply(rect);
  bool unscaled = std::fabs(toSurface.sx - 1) < 1e-9 && std::fabs(toSurface.sy - 1) < 1e-9 &&
                  std::fabs(rect.w - src.width) < 1e-9 && std::fabs(rect.h - src.height) < 1e-9;
  if (unscaled && nearlyInteger(target.x) && nearlyInteger(target.y)) {
    copyPixels(into, src, static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)), alpha, offset);
    return;
  }
  int x0 = std::max(0, static_cast<int>(std::floor(target.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(target.y)));
  int x1 = std::min(into.width, static_cast<int>(std::ceil(target.right())));
  int y1 = std::min(into.height, static_cast<int>(std::ceil(target.bottom())));
  double perX = src.width / rect.w, perY = src.height / rect.h;  // source pixels per local unit
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      Point local = toSurface.invert({px + 0.5, py + 0.5});
      double u = (local.x - rect.x) * perX, v = (local.y - rect.y) * perY;
      if (u < -1 || v < -1 || u > src.width + 1 || v > src.height + 1) continue;
      std::uint32_t c = sampleSurface(src, u, v, sampling);
      if (alphaOf(c) == 0) continue;
      blendPixel(into.pixels[static_cast<std::size_t>(py) * into.width + px], offsetColour(c, offset), alpha);
    }
  }
}

void drawTree(const DisplayObject& object, Surface& into, const Transform& parentToSurface, Sampling sampling) {
  if (!object.visible()) return;
  drawNode(object, into, stateOf(object, parentToSurface), DrawOptions{sampling, false});
}

SoftwareRenderer::SoftwareRenderer(int width, int height) : frame_(width, height) {}

const Surface& SoftwareRenderer::render(const DisplayObject& root, std::uint32_t background) {
  std::fill(frame_.pixels.begin(), frame_.pixels.end(), background);
  drawTree(root, frame_, {}, sampling_);
  return frame_;
}

void installSubtreeRasterizer() {
  setSubtreeRasterizer([](const DisplayObject& subject, Surface& into) {
    drawNode(subject, into, DrawState{}, DrawOptions{});
  });
}

bool overlaps(const DisplayObject& a, const DisplayObject& b) {
  Rect common = a.bounds().intersected(b.bounds());
  if (common.empty()) return false;
  Rect area{std::floor(common.x), std::floor(common.y), 0, 0};
  area.w = std::ceil(common.right()) - area.x;
  area.h = std::ceil(common.bottom()) - area.y;
  Surface maskA = shapeMask(a, area), maskB = shapeMask(b, area);
  for (std::size_t i = 0; i < maskA.pixels.size(); ++i)
    if (alphaOf(maskA.pixels[i]) >= 128 && alphaOf(maskB.pixels[i]) >= 128) return true;
  return false;
}

}  // namespace platform
