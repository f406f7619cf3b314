/*
 * Stops each shop icon on the frame of its own number, so icon n shows item n.
 */
#include "game/allmc/shop_panel.h"

#include <string>

#include "game/allmc/picture_frames.h"

gmdj::gmdj() : LibraryClip("gmdj") {
  requireClips({"quita", "gjmb"});
  for (int n = 1; n <= kIcons; ++n) {
    platform::Clip& icon = dj(n);
    icon.gotoAndStop(allmc::itemIconFrame(n));
    icon.setMouseChildren(false);
  }
}

platform::Clip& gmdj::dj(int n) const {
  // Refuses a number such as 0 or 13 before it becomes a part name.
  if (n < 1 || n > kIcons) throw platform::MissingChild("shop icon " + std::to_string(n) + " of '" + name() + "'");
  return clipPart("dj" + std::to_string(n));
}
