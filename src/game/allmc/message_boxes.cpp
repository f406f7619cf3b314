/*
 * Each box hands its clip name down to TextBox, which fills and checks it first; the derived
 * constructors then check their own parts before attaching anything to them.
 */
#include "game/allmc/message_boxes.h"

namespace allmc {

TextBox::TextBox(std::string_view clipName) : LibraryClip(clipName) { requireTexts({"ggnl"}); }

}  // namespace allmc

ggb::ggb() : ggb("ggb") {}

ggb::ggb(std::string_view clipName) : TextBox(clipName) {
  requireClips({"nexta", "quita"});
  requireTexts({"tex"});
}

ggbgb::ggbgb() : ggb("ggbgb") { quita().addEventListener(platform::EventType::Tap, this, &ggbgb::quitafun); }

void ggbgb::quitafun(platform::Event&) { removeFromParent(); }

ggbsel::ggbsel() : ggb("ggbsel") { requireClips({"nextb"}); }

shimb::shimb() : TextBox("shimb") {}

xssh::xssh() : TextBox("xssh") {}
