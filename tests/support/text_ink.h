#pragma once
// Whether a text is drawn whole in its box: the texts the art lays into
// boxes, recorded as the game's font draws them, and a check of each for
// glyphs that its box cuts off.
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/text_field.h"

namespace testsupport {

// One text as the art asked the font for it.
struct TextDraw {
  std::string text;
  platform::TextFormat format;
  int width = 0, height = 0;
};

// While alive, the game's font draws every text as usual and keeps a record
// of each, also of those drawn on the art's own threads (the fanned cards of
// a backdrop); afterwards no text rasterizer is installed.
class TextDrawRecorder {
 public:
  TextDrawRecorder();
  ~TextDrawRecorder();
  TextDrawRecorder(const TextDrawRecorder&) = delete;
  TextDrawRecorder& operator=(const TextDrawRecorder&) = delete;
  // The texts drawn since the last call.
  std::vector<TextDraw> take();

 private:
  std::mutex mutex_;
  std::vector<TextDraw> draws_;
};

// What of the text the box loses, empty when nothing: ink cut off past an
// edge (a line or a part of one outside the box), or ink on the box's
// outermost pixels, where its field's edge or border runs.
std::string cutGlyphs(const TextDraw& draw);

}  // namespace testsupport
