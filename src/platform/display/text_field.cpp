#include "platform/display/text_field.h"

#include <cmath>

namespace platform {

namespace {
TextRasterizer& rasterizerSlot() {
  static TextRasterizer r;
  return r;
}

std::uint64_t nextTextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

void setTextRasterizer(TextRasterizer r) { rasterizerSlot() = std::move(r); }
const TextRasterizer& textRasterizer() { return rasterizerSlot(); }

TextField::TextField(std::string name, double width, double height)
    : DisplayObject(std::move(name)), textStamp_(nextTextStamp()), width_(width), height_(height) {}

void TextField::setText(std::string t) {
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
  if (!cached_ && !text_.empty() && textRasterizer()) {
    cached_ = textRasterizer()(text_, format_, static_cast<int>(std::ceil(width_)),
                               static_cast<int>(std::ceil(height_)));
  }
  return text_.empty() ? nullptr : cached_;
}

}  // namespace platform
