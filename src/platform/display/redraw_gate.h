#pragma once
// Whether a window draws a frame after a tick: only when the display's
// change mark moved since the frame it last drew, or when the picture on
// screen was lost (the window was exposed, resized or restored). A screen
// that shows nothing new costs no drawing at all.
#include <cstdint>

namespace platform {

class RedrawGate {
 public:
  // True when a frame is due; the caller then draws it. The first call is
  // always due.
  bool frameDue();
  // The window's picture must be drawn again whatever the display did.
  void repaint() { repaint_ = true; }

 private:
  bool repaint_ = true;
  std::uint64_t drawnMark_ = 0;
};

}  // namespace platform
