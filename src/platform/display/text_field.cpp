/*
 * Holds the process-wide rasterizer and measurer, and draws text fields through them on demand.
 * Setters only drop the cached surface and mark the display changed; the next contentSurface()
 * call draws with the text, format and size of that moment.
 */
#include "platform/display/text_field.h"

#include <cmath>
#include <vector>

#include "platform/system/utf8.h"

namespace platform {

namespace {
TextRasterizer& rasterizerSlot() {
  static TextRasterizer r;
  return r;
}

// One counter serves all fields, so two fields holding equal texts still have different stamps.
std::uint64_t nextTextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

TextMeasurer& measurerSlot() {
  static TextMeasurer m;
  return m;
}

// Where each step of text ends, in order: a character, or a byte that
// begins none (utf8.h).
std::vector<std::size_t> characterEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size();) {
    i += utf8StepAt(text, i).bytes;
    ends.push_back(i);
  }
  return ends;
}
}  // namespace

void setTextRasterizer(TextRasterizer r) { rasterizerSlot() = std::move(r); }
const TextRasterizer& textRasterizer() { return rasterizerSlot(); }

void setTextMeasurer(TextMeasurer m) { measurerSlot() = std::move(m); }

double lineWidth(const std::string& text, const TextFormat& format) {
  return measurerSlot() ? measurerSlot()(text, format) : 0;
}

std::string cutToFit(const std::string& head, const std::string& tail, const TextFormat& format, double width) {
  if (lineWidth(head + tail, format) <= width) return head + tail;
  const std::vector<std::size_t> ends = characterEnds(head);
  // The longest cut that fits, found by halving: widths grow with the characters kept.
  std::size_t fits = 0, tooLong = ends.size();
  // `fits` is the longest cut known to fit and tooLong the shortest taken as too long. With 8
  // characters the first try keeps 4; if that fits, the next keeps 6. A cut of 0 is not measured,
  // so "…" and the tail come back even when they are wider than the box.
  while (tooLong - fits > 1) {
    const std::size_t mid = (fits + tooLong) / 2;
    if (lineWidth(head.substr(0, ends[mid - 1]) + "…" + tail, format) <= width) fits = mid;
    else tooLong = mid;
  }
  return (fits == 0 ? std::string() : head.substr(0, ends[fits - 1])) + "…" + tail;
}

TextField::TextField(std::string name, double width, double height)
    : DisplayObject(std::move(name)), textStamp_(nextTextStamp()), width_(width), height_(height) {}

void TextField::setText(std::string t) {
  // An equal text keeps both the stamp and the drawn surface.
  if (t == text_) return;
  text_ = std::move(t);
  textStamp_ = nextTextStamp();
  cached_.reset();
  markDisplayChanged();
}

void TextField::setFormat(const TextFormat& f) {
  if (f == format_) return;
  format_ = f;
  cached_.reset();
  markDisplayChanged();
}

void TextField::setSize(double w, double h) {
  width_ = w;
  height_ = h;
  cached_.reset();
  markDisplayChanged();
}

SurfacePtr TextField::contentSurface() const {
  // A null result is not remembered as drawn, so the next call asks the rasterizer again.
  if (!cached_ && !text_.empty() && textRasterizer()) {
    // Rounded up so that a fractional size loses no pixels: 99.2 becomes 100.
    cached_ = textRasterizer()(text_, format_, static_cast<int>(std::ceil(width_)),
                               static_cast<int>(std::ceil(height_)));
  }
  return text_.empty() ? nullptr : cached_;
}

}  // namespace platform
