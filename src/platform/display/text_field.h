#pragma once
// A text field: a box of a given size that shows a text in a format. Its
// pixels come from the text rasterizer that the art library installs (SDL_ttf
// with the game's CJK font); without one it draws nothing.
#include <functional>
#include <string>

#include "platform/display/display_object.h"

namespace platform {

enum class TextAlign { Left, Centre, Right };

struct TextFormat {
  double size = 18;                  // pixels
  std::uint32_t colour = 0xff000000; // ARGB
  bool bold = false;
  TextAlign align = TextAlign::Left;
  bool outline = false;              // thin dark outline, for text on pictures
  bool wrap = true;                  // wrap to the box width
  bool fit = false;                  // a line wider than the box is drawn smaller until it fits
  bool showEnd = false;              // a line wider than the box shows its end (an input's typed end)
  bool middle = false;               // the lines are centred in the box's height (else they start at its top)
  bool operator==(const TextFormat&) const = default;
};

class TextField : public DisplayObject {
 public:
  explicit TextField(std::string name = {}, double width = 100, double height = 24);
  std::string className() const override { return "TextField"; }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  // Tells this field's present text apart from every text that any field
  // has held: it changes whenever the text changes. A caller that set a
  // text and finds the same stamp later knows the field still holds it.
  std::uint64_t textStamp() const { return textStamp_; }
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f);
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h);

  Rect contentRect() const override { return {0, 0, width_, height_}; }
  SurfacePtr contentSurface() const override;

 private:
  std::string text_;
  std::uint64_t textStamp_;
  TextFormat format_;
  double width_, height_;
  mutable SurfacePtr cached_;
};

// Draws a text field's text into a surface of the field's size.
using TextRasterizer = std::function<SurfacePtr(const std::string& text, const TextFormat&, int width, int height)>;
void setTextRasterizer(TextRasterizer r);
const TextRasterizer& textRasterizer();

// The width in pixels a box needs to show `text` on one line in a format,
// from the measurer installed beside the rasterizer; 0 without one.
using TextMeasurer = std::function<double(const std::string& text, const TextFormat&)>;
void setTextMeasurer(TextMeasurer m);
double lineWidth(const std::string& text, const TextFormat& format);

// head + tail when it fits on one line `width` pixels wide; else head cut
// short by whole characters and ended with "…" so that the whole fits (the
// tail always stays whole).
std::string cutToFit(const std::string& head, const std::string& tail, const TextFormat& format, double width);

}  // namespace platform
