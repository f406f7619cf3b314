/*
 * Compares the display's change mark with the last one drawn; a repaint request holds for one
 * frame.
 */
#include "platform/display/redraw_gate.h"

#include "platform/display/display_object.h"

namespace platform {

bool RedrawGate::frameDue() {
  const std::uint64_t mark = displayChangeMark();
  if (!repaint_ && mark == drawnMark_) return false;
  repaint_ = false;
  drawnMark_ = mark;
  return true;
}

}  // namespace platform
