/*
 * Puts some widget clips into their starting look from their constructors: marks hidden, frames
 * stopped or a cover closed to taps.
 */
#include "game/allmc/spare_clips.h"

bsjqjn::bsjqjn() : LibraryClip("bsjqjn") {
  requireClips({"sel", "seld", "yigou"});
  requireTexts({"xl"});
  hideParts({"sel", "seld", "yigou"});
}

kptu::kptu() : LibraryClip("kptu") {
  requireClips({"db", "seld", "xl", "zs"});
  requireTexts({"fssh", "smz", "wlsh"});
  addFrameScript(1, [this] { enterFirstFrame(); });
  for (int f = 2; f <= kFrames; ++f) addFrameScript(f, [this] { stop(); });
  // Comes after the scripts are registered, so that frame 1 has its script when the clip goes
  // there.
  gotoAndPlay(1);
}

void kptu::enterFirstFrame() {
  hideParts({"seld", "db"});
  stop();
}

namespace allmc {

InertCover::InertCover(std::string_view clipName) : LibraryClip(clipName) {
  platform::Clip& cover = gb();
  cover.setMouseEnabled(false);
  cover.setMouseChildren(false);
}

}  // namespace allmc

delaaa::delaaa() : InertCover("delaaa") {}

delaab::delaab() : InertCover("delaab") {}
