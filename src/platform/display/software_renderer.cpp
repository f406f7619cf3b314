#include "platform/display/software_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/draw_list.h"
#include "platform/display/snapshot.h"

namespace platform {

namespace {


bool nearlyInteger(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// A colour offset, applied through a table per channel. When every
// channel's table is a whole shift clamped to 0..255 (as whole offsets give),
// the shift is also kept as bytes to add and to take away with saturation.
class Offset {
 public:
  explicit Offset(const ColourOffset& o) : zero_(o.zero()) {
    if (zero_) return;
    fill(r_, o.r);
    fill(g_, o.g);
    fill(b_, o.b);
    shifts_ = asShift(r_, 16) && asShift(g_, 8) && asShift(b_, 0);
  }
  bool zero() const { return zero_; }
  std::uint32_t apply(std::uint32_t c) const {
    if (zero_) return c;
    return (c & 0xff000000u) | std::uint32_t(r_[redOf(c)]) << 16 | std::uint32_t(g_[greenOf(c)]) << 8 | b_[blueOf(c)];
  }
  bool shifts() const { return shifts_; }
  std::uint32_t raise() const { return raise_; }
  std::uint32_t lower() const { return lower_; }

 private:
  using Table = std::array<std::uint8_t, 256>;
  static void fill(Table& table, double offset) {
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(std::clamp(std::lround(v + offset), 0L, 255L));
  }
  // Notes the table's shift in the byte at `bit` of raise_ or lower_, when
  // the table is one.
  bool asShift(const Table& table, int bit) {
    int shift = table[255] < 255 ? table[255] - 255 : table[0];
    for (int v = 0; v < 256; ++v)
      if (table[v] != std::clamp(v + shift, 0, 255)) return false;
    (shift >= 0 ? raise_ : lower_) |= static_cast<std::uint32_t>(std::abs(shift)) << bit;
    return true;
  }
  bool zero_;
  bool shifts_ = false;
  std::uint32_t raise_ = 0, lower_ = 0;
  Table r_{}, g_{}, b_{};
};

unsigned scaledAlpha(std::uint32_t c, unsigned alpha256) { return (alphaOf(c) * alpha256 + 128) >> 8; }

PixelBox wholeOf(const Surface& s) { return {0, 0, s.width, s.height}; }

// One pixel of a copy or of a resampled picture drawn over `d`, its colour
// offset already applied; an opaque result is written here, the rest is
// blended. Inlined, as it runs once a pixel.
[[gnu::always_inline]] inline void copyPixel(std::uint32_t& d, std::uint32_t c, unsigned alpha256) {
  if (alphaOf(c) == 0) return;
  if (alpha256 >= 256 && alphaOf(c) == 255) {
    d = c;
    return;
  }
  unsigned sa = scaledAlpha(c, alpha256);
  if (sa >= 255)
    d = c | 0xff000000u;
  else
    blendScaled(d, c, sa);
}

#if defined(__SSE2__)
__m128i loadFour(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void storeFour(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i everyLane(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }

// Which of the four pixels have the alpha `alpha` (0 or 255): all, none or
// some, as a byte mask (0xffff when all do).
int lanesWithAlpha(__m128i pixels, std::uint32_t alpha) {
  const __m128i alphas = _mm_and_si128(pixels, everyLane(0xff000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, everyLane(alpha << 24)));
}

// Four pixels of copyPixel at once when all four destination pixels are
// opaque (false, and nothing done, otherwise). Over an opaque pixel every
// source alpha takes the same sum per channel, (s·sa + d·(255 − sa) + 128)
// rounded down by 255 as div255 does: at alpha 0 it gives d and at 255 it
// gives s, as the single pixel's shortcuts do.
[[gnu::always_inline]] inline bool blendFourOverOpaque(std::uint32_t* d, __m128i src, unsigned alpha256) {
  const __m128i dst = loadFour(d);
  if (lanesWithAlpha(dst, 255) != 0xffff) return false;
  const __m128i alpha = _mm_srli_epi32(src, 24);
  const __m128i sa32 = _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(alpha, everyLane(alpha256)), everyLane(128)), 8);
  const __m128i sa16 = _mm_packs_epi32(sa32, sa32);
  const __m128i pairs = _mm_unpacklo_epi16(sa16, sa16);
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  auto two = [&](__m128i s16, __m128i d16, __m128i sa) {
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, sa), _mm_mullo_epi16(d16, _mm_sub_epi16(full, sa))), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  __m128i low = two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(pairs, pairs));
  __m128i high = two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(pairs, pairs));
  storeFour(d, _mm_or_si128(_mm_packus_epi16(low, high), everyLane(0xff000000u)));
  return true;
}

// Four pixels of copyPixel, their colour offset already applied: clear ones
// are skipped, opaque ones at full alpha stored as they are.
// Inlined, with the blend, into every row loop: a call per four pixels
// costs more than drawing them.
[[gnu::always_inline]] inline void copyFour(std::uint32_t* d, __m128i src, unsigned alpha256) {
  if (lanesWithAlpha(src, 0) == 0xffff) return;
  if (alpha256 >= 256 && lanesWithAlpha(src, 255) == 0xffff) {
    storeFour(d, src);
    return;
  }
  if (blendFourOverOpaque(d, src, alpha256)) return;
  std::uint32_t c[4];
  storeFour(c, src);
  for (int i = 0; i < 4; ++i) copyPixel(d[i], c[i], alpha256);
}

// How many of the `n` pixels from `s` on, four at a time, are opaque.
int opaqueRun(const std::uint32_t* s, int n) {
  int run = 0;
  while (run + 4 <= n && lanesWithAlpha(loadFour(s + run), 255) == 0xffff) run += 4;
  return run;
}

// The first `n` pixels, rounded down to fours, of copyRow; returns how
// many. `loadShifted` reads four source pixels with the colour offset applied.
template <class LoadShifted>
int copyFoursWith(std::uint32_t* d, const std::uint32_t* s, int n, unsigned alpha256, LoadShifted loadShifted) {
  int x = 0;
  for (; x + 4 <= n; x += 4) copyFour(d + x, loadShifted(s + x), alpha256);
  return x;
}

int copyFours(std::uint32_t* d, const std::uint32_t* s, int n, unsigned alpha256, const Offset& off) {
  if (off.zero()) return copyFoursWith(d, s, n, alpha256, loadFour);
  if (off.shifts()) {
    const __m128i raise = everyLane(off.raise()), lower = everyLane(off.lower());
    return copyFoursWith(d, s, n, alpha256, [&](const std::uint32_t* p) {
      return _mm_subs_epu8(_mm_adds_epu8(loadFour(p), raise), lower);
    });
  }
  return copyFoursWith(d, s, n, alpha256, [&](const std::uint32_t* p) {
    const std::uint32_t shifted[4] = {off.apply(p[0]), off.apply(p[1]), off.apply(p[2]), off.apply(p[3])};
    return loadFour(shifted);
  });
}

// The same at full alpha with no colour offset: runs of opaque pixels are
// copied as they are.
int copyFoursPlain(std::uint32_t* d, const std::uint32_t* s, int n) {
  int x = 0;
  while (x + 4 <= n) {
    if (const int run = opaqueRun(s + x, n - x)) {
      std::memcpy(d + x, s + x, static_cast<std::size_t>(run) * sizeof *s);
      x += run;
    } else {
      copyFour(d + x, loadFour(s + x), 256);
      x += 4;
    }
  }
  return x;
}
#endif

// `n` pixels of a pixel-for-pixel copy from `s` over `d`.
void copyRow(std::uint32_t* d, const std::uint32_t* s, int n, unsigned alpha256, const Offset& off) {
  int x = 0;
#if defined(__SSE2__)
  x = alpha256 >= 256 && off.zero() ? copyFoursPlain(d, s, n) : copyFours(d, s, n, alpha256, off);
#endif
  for (; x < n; ++x) copyPixel(d[x], off.apply(s[x]), alpha256);
}

// Pixel for pixel: the surface lands on whole pixels at its own size. Only
// the pixels inside `clip` (which lies inside `into`) are drawn.
void copyPixels(Surface& into, const Surface& src, int ox, int oy, unsigned alpha256, const Offset& off,
                const PixelBox& clip) {
  int x0 = std::max(clip.x0, ox), y0 = std::max(clip.y0, oy);
  int x1 = std::min(clip.x1, ox + src.width), y1 = std::min(clip.y1, oy + src.height);
  for (int y = y0; y < y1; ++y)
    copyRow(&into.pixels[static_cast<std::size_t>(y) * into.width + x0],
            &src.pixels[static_cast<std::size_t>(y - oy) * src.width + (x0 - ox)], x1 - x0, alpha256, off);
}

std::uint32_t texelOrClear(const Surface& s, int x, int y) { return s.inside(x, y) ? s.at(x, y) : 0u; }

int floorToInt(double v) {
  int i = static_cast<int>(v);
  return v < i ? i - 1 : i;
}

// One axis of a bilinear sample: the texel at or before the point, and the
// share (0..256) that the next texel gets.
struct Tap {
  int at = 0;
  std::uint32_t share = 0;
};

Tap tapAt(double p) {
  int i = floorToInt(p);
  return {i, static_cast<std::uint32_t>((p - i) * 256)};
}

// The 2 × 2 texels from `p` on, in rows of `width` texels.
inline void gatherInside(const std::uint32_t* p, int width, std::uint32_t t[4]) {
  t[0] = p[0], t[1] = p[1], t[2] = p[width], t[3] = p[width + 1];
}

// The 2 × 2 texels from (x, y), clear outside the surface.
void gather(const Surface& s, int x, int y, std::uint32_t t[4]) {
  if (x >= 0 && y >= 0 && x + 1 < s.width && y + 1 < s.height) {
    gatherInside(&s.pixels[static_cast<std::size_t>(y) * s.width + x], s.width, t);
  } else {
    t[0] = texelOrClear(s, x, y), t[1] = texelOrClear(s, x + 1, y);
    t[2] = texelOrClear(s, x, y + 1), t[3] = texelOrClear(s, x + 1, y + 1);
  }
}

// All four texels opaque: every alpha weight is 255 × w, their sum 255 × 65536.
constexpr float kPerOpaque = 1.0f / static_cast<float>(255u << 16);

#if defined(__SSE2__)
// The channels of a colour as four floats, blue first.
__m128 channelsOf(std::uint32_t c) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(c));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// mixTexels of four opaque texels, all channels at once with the same
// figures: each channel's weighted sum, taken a row at a time, is a whole
// number below 2^24 at every step, so exact as a float, and its product by
// 255 rounds as converting the whole product does.
[[gnu::always_inline]] inline std::uint32_t mixOpaqueTexels(const std::uint32_t t[4], std::uint32_t fx, std::uint32_t fy) {
  const __m128 left = _mm_set1_ps(static_cast<float>(256 - fx)), right = _mm_set1_ps(static_cast<float>(fx));
  const __m128 upper = _mm_add_ps(_mm_mul_ps(channelsOf(t[0]), left), _mm_mul_ps(channelsOf(t[1]), right));
  const __m128 lower = _mm_add_ps(_mm_mul_ps(channelsOf(t[2]), left), _mm_mul_ps(channelsOf(t[3]), right));
  const __m128 sum = _mm_add_ps(_mm_mul_ps(upper, _mm_set1_ps(static_cast<float>(256 - fy))),
                                _mm_mul_ps(lower, _mm_set1_ps(static_cast<float>(fy))));
  const __m128 shares =
      _mm_add_ps(_mm_mul_ps(_mm_mul_ps(sum, _mm_set1_ps(255.0f)), _mm_set1_ps(kPerOpaque)), _mm_set1_ps(0.5f));
  const __m128i whole = _mm_cvttps_epi32(shares);  // packing saturates at 255 as share() clamps
  const __m128i words = _mm_packs_epi32(whole, whole);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xff000000u;
}
#endif

// The four texels mixed with the shares fx (right column) and fy (lower
// row), as premultiplied colours. Inlined, as it runs once a pixel.
[[gnu::always_inline]] inline std::uint32_t mixTexels(const std::uint32_t t[4], std::uint32_t fx, std::uint32_t fy) {
  if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) return t[0];
  // Weights sum to 65536, so the premultiplied sums stay within 32 bits.
  const std::uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
  auto share = [](std::uint32_t sum, float perAlpha) {
    return std::min(255u, static_cast<unsigned>(static_cast<float>(sum) * perAlpha + 0.5f));
  };
  if ((t[0] & t[1] & t[2] & t[3]) >= 0xff000000u) {
#if defined(__SSE2__)
    return mixOpaqueTexels(t, fx, fy);
#else
    std::uint32_t r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
      r += redOf(t[i]) * w[i];
      g += greenOf(t[i]) * w[i];
      b += blueOf(t[i]) * w[i];
    }
    return argb(255, share(r * 255, kPerOpaque), share(g * 255, kPerOpaque), share(b * 255, kPerOpaque));
#endif
  }
  std::uint32_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t aw = alphaOf(t[i]) * w[i];
    a += aw;
    r += redOf(t[i]) * aw;
    g += greenOf(t[i]) * aw;
    b += blueOf(t[i]) * aw;
  }
  unsigned alpha = (a + 32768) >> 16;
  if (alpha == 0) return 0;
  float perAlpha = 1.0f / static_cast<float>(a);
  return argb(alpha, share(r, perAlpha), share(g, perAlpha), share(b, perAlpha));
}

// Bilinear sample at (u, v) in pixel-centre coordinates (texel x covers
// x - 0.5 .. x + 0.5), interpolating premultiplied colours.
std::uint32_t bilinear(const Surface& s, double u, double v) {
  Tap x = tapAt(u), y = tapAt(v);
  std::uint32_t t[4];
  gather(s, x.at, y.at, t);
  return mixTexels(t, x.share, y.share);
}

std::uint32_t nearest(const Surface& s, double u, double v) { return texelOrClear(s, floorToInt(u), floorToInt(v)); }

// Where a surface lies in the frame: its pixel (0, 0) is the frame's (x, y).
struct Origin {
  int x = 0, y = 0;
};

// Scaled or between pixels: each target pixel's centre is carried back into
// the source, stepping by a constant amount per pixel. `t` and `clip` are in
// the frame's pixels, of which `into` holds a part from `at` on; a pixel
// comes out the same whichever part of the frame holds it.
void resample(Surface& into, const Surface& src, const Rect& rect, const Transform& t, unsigned alpha256,
              const Offset& off, Sampling sampling, const PixelBox& clip, Origin at = {}) {
  if (t.sx == 0 || t.sy == 0) return;
  Rect target = t.apply(rect);
  int x0 = std::max(clip.x0, static_cast<int>(std::floor(target.x)));
  int y0 = std::max(clip.y0, static_cast<int>(std::floor(target.y)));
  int x1 = std::min(clip.x1, static_cast<int>(std::ceil(target.right())));
  int y1 = std::min(clip.y1, static_cast<int>(std::ceil(target.bottom())));
  double perX = src.width / rect.w, perY = src.height / rect.h;  // source pixels per local unit
  double du = perX / t.sx, dv = perY / t.sy;
  double u0 = ((0.5 - t.tx) / t.sx - rect.x) * perX, v0 = ((0.5 - t.ty) / t.sy - rect.y) * perY;
  if (x0 >= x1 || y0 >= y1) return;
  auto put = [&](std::uint32_t* d, std::uint32_t c) { copyPixel(*d, off.apply(c), alpha256); };
  if (sampling == Sampling::Nearest) {
    for (int py = y0; py < y1; ++py) {
      double v = v0 + py * dv;
      std::uint32_t* d = &into.pixels[static_cast<std::size_t>(py - at.y) * into.width];
      for (int px = x0; px < x1; ++px) put(&d[px - at.x], nearest(src, u0 + px * du, v));
    }
    return;
  }
  // Every row samples the same columns: their taps are worked out once.
  std::vector<Tap> columns(static_cast<std::size_t>(x1 - x0));
  for (int px = x0; px < x1; ++px) {
    double u = u0 + px * du;
    columns[static_cast<std::size_t>(px - x0)] = tapAt(u - 0.5);
  }
  for (int py = y0; py < y1; ++py) {
    double v = v0 + py * dv;
    const Tap row = tapAt(v - 0.5);
    const bool rowsInside = row.at >= 0 && row.at + 1 < src.height;
    const std::uint32_t* upper = rowsInside ? &src.pixels[static_cast<std::size_t>(row.at) * src.width] : nullptr;
    std::uint32_t* d = &into.pixels[static_cast<std::size_t>(py - at.y) * into.width + (x0 - at.x)];
    for (const Tap& column : columns) {
      std::uint32_t t[4];
      if (rowsInside && column.at >= 0 && column.at + 1 < src.width)
        gatherInside(upper + column.at, src.width, t);
      else
        gather(src, column.at, row.at, t);
      put(d++, mixTexels(t, column.share, row.share));
    }
  }
}

}  // namespace

std::uint32_t sampleSurface(const Surface& s, double u, double v, Sampling sampling) {
  return sampling == Sampling::Nearest ? nearest(s, u, v) : bilinear(s, u - 0.5, v - 0.5);
}

namespace {

bool onWholePixels(const Surface& src, const Rect& rect, const Transform& t) {
  Rect target = t.apply(rect);
  return std::fabs(t.sx - 1) < 1e-9 && std::fabs(t.sy - 1) < 1e-9 && std::fabs(rect.w - src.width) < 1e-9 &&
         std::fabs(rect.h - src.height) < 1e-9 && nearlyInteger(target.x) && nearlyInteger(target.y);
}

bool resampled(const DrawItem& item) { return !onWholePixels(*item.pixels, item.rect, item.toSurface); }

}  // namespace

class ResampleCache {
 public:
  // Called once a frame with everything it draws: notes which resampled
  // items stand where they stood in the frame before, and drops the
  // pictures of those that moved or left.
  void nextFrame(const DrawList& items);
  // The picture of the item's surface resampled onto whole pixels from
  // (ox, oy), when the item stood at exactly this place in the frame before
  // too; null otherwise. Its pixels are those that resampling into the frame
  // gives there. It is made when first asked for.
  const Surface* picture(const DrawItem& item, Sampling sampling, int& ox, int& oy);

 private:
  using Key = std::tuple<const Surface*, double, double, double, double, double, double, double, double>;
  static Key keyOf(const DrawItem& item) {
    const Rect& r = item.rect;
    const Transform& t = item.toSurface;
    return {item.pixels.get(), r.x, r.y, r.w, r.h, t.sx, t.sy, t.tx, t.ty};
  }
  struct Entry {
    SurfacePtr source;
    std::unique_ptr<Surface> picture;
    std::uint64_t lastFrame = 0;
    bool standing = false;  // in the frame before as well
    Sampling sampling = Sampling::Bilinear;
  };
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 0;
};

void ResampleCache::nextFrame(const DrawList& items) {
  ++frame_;
  for (const DrawItem& item : items) {
    if (!resampled(item)) continue;
    auto [it, added] = entries_.try_emplace(keyOf(item));
    Entry& e = it->second;
    e.standing = !added && e.lastFrame + 1 == frame_;
    if (added) e.source = item.pixels;
    e.lastFrame = frame_;
  }
  std::erase_if(entries_, [this](const auto& kv) { return kv.second.lastFrame != frame_; });
}

const Surface* ResampleCache::picture(const DrawItem& item, Sampling sampling, int& ox, int& oy) {
  auto it = entries_.find(keyOf(item));
  if (it == entries_.end() || !it->second.standing) return nullptr;
  Entry& e = it->second;
  Rect target = item.toSurface.apply(item.rect);
  ox = floorToInt(target.x);
  oy = floorToInt(target.y);
  if (!e.picture || e.sampling != sampling) {
    e.picture = std::make_unique<Surface>(static_cast<int>(std::ceil(target.right())) - ox,
                                          static_cast<int>(std::ceil(target.bottom())) - oy);
    e.sampling = sampling;
    PixelBox covered{ox, oy, ox + e.picture->width, oy + e.picture->height};
    resample(*e.picture, *item.pixels, item.rect, item.toSurface, 256, Offset({}), sampling, covered, {ox, oy});
  }
  return e.picture.get();
}

namespace {

void drawClipped(Surface& into, const Surface& src, const Rect& rect, const Transform& toSurface, double alpha,
                 const ColourOffset& offset, Sampling sampling, const PixelBox& clip) {
  if (alpha <= 0 || rect.empty() || src.width <= 0 || src.height <= 0) return;
  auto alpha256 = static_cast<unsigned>(std::lround(std::min(alpha, 1.0) * 256));
  Offset off(offset);
  Rect target = toSurface.apply(rect);
  if (onWholePixels(src, rect, toSurface))
    copyPixels(into, src, static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)), alpha256,
               off, clip);
  else
    resample(into, src, rect, toSurface, alpha256, off, sampling, clip);
}

// Draws the items of `list` that meet `clip`, only inside it; `cache`, when
// given, keeps resampled pictures between frames.
void drawItems(Surface& into, const DrawList& list, const PixelBox& clip, Sampling sampling, ResampleCache* cache) {
  for (const DrawItem& item : list) {
    PixelBox box = item.box.intersected(clip);
    if (box.empty()) continue;
    const Surface& pixels = *item.pixels;
    if (cache && resampled(item)) {
      int ox = 0, oy = 0;
      if (const Surface* kept = cache->picture(item, sampling, ox, oy)) {
        Rect whole{static_cast<double>(ox), static_cast<double>(oy), static_cast<double>(kept->width),
                   static_cast<double>(kept->height)};
        drawClipped(into, *kept, whole, {}, item.alpha, item.offset, sampling, box);
        continue;
      }
    }
    drawClipped(into, pixels, item.rect, item.toSurface, item.alpha, item.offset, sampling, box);
  }
}

// The object with its visible subtree, as a frame of it draws it;
// `toSurface` maps the object's own coordinates onto the surface.
DrawList itemsOf(const DisplayObject& object, const Surface& into, const Transform& toSurface, double alpha,
                 const ColourOffset& offset, bool shapesOnly = false) {
  return collectDrawList(object, toSurface, alpha, offset, DrawListOptions{wholeOf(into), shapesOnly});
}

// The object and its subtree drawn as a shape mask over the pixels of `area`
// (global coordinates, whole pixels).
Surface shapeMask(const DisplayObject& object, const Rect& area) {
  Surface mask(static_cast<int>(area.w), static_cast<int>(area.h));
  Transform toMask{1, 1, -area.x, -area.y};
  DrawList items = itemsOf(object, mask, toMask.then(object.globalTransform()), 1, {}, true);
  drawItems(mask, items, wholeOf(mask), Sampling::Nearest, nullptr);
  return mask;
}

void fillBox(Surface& into, const PixelBox& box, std::uint32_t colour) {
  for (int y = box.y0; y < box.y1; ++y) {
    auto row = into.pixels.begin() + static_cast<long>(y) * into.width;
    std::fill(row + box.x0, row + box.x1, colour);
  }
}

}  // namespace

void drawSurface(Surface& into, const Surface& src, const Rect& rect, const Transform& toSurface, double alpha,
                 const ColourOffset& offset, Sampling sampling) {
  drawClipped(into, src, rect, toSurface, alpha, offset, sampling, wholeOf(into));
}

void drawTree(const DisplayObject& object, Surface& into, const Transform& parentToSurface, Sampling sampling) {
  if (!object.visible()) return;
  DrawList items =
      itemsOf(object, into, parentToSurface.then(object.localTransform()), object.alpha(), object.colourOffset());
  drawItems(into, items, wholeOf(into), sampling, nullptr);
}

struct SoftwareRenderer::Drawn {
  DrawList items;
  std::uint32_t background = 0;
  Sampling sampling = Sampling::Bilinear;
};

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : frame_(width, height), cache_(std::make_unique<ResampleCache>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;
SoftwareRenderer::SoftwareRenderer(SoftwareRenderer&&) noexcept = default;
SoftwareRenderer& SoftwareRenderer::operator=(SoftwareRenderer&&) noexcept = default;

const Surface& SoftwareRenderer::render(const DisplayObject& root, std::uint32_t background) {
  DrawList items;
  if (root.visible()) items = itemsOf(root, frame_, root.localTransform(), root.alpha(), root.colourOffset());
  Damage damage(wholeOf(frame_));
  if (drawn_ && drawn_->background == background && drawn_->sampling == sampling_)
    addChanges(drawn_->items, items, damage);
  else
    damage.addWholeFrame();
  cache_->nextFrame(items);
  for (const PixelBox& box : damage.boxes()) {
    fillBox(frame_, box, background);
    drawItems(frame_, items, box, sampling_, cache_.get());
  }
  changed_ = damage.boxes();
  drawn_ = std::make_unique<Drawn>(Drawn{std::move(items), background, sampling_});
  return frame_;
}

void installSubtreeRasterizer() {
  setSubtreeRasterizer([](const DisplayObject& subject, Surface& into) {
    drawItems(into, itemsOf(subject, into, {}, 1, {}), wholeOf(into), Sampling::Bilinear, nullptr);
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
