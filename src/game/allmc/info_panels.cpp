/*
 * The constructors run from the shared detail parts to the special ones, each checking the parts
 * it adds, so an incomplete clip throws while the panel is being built.
 */
#include "game/allmc/info_panels.h"

#include <string>

namespace allmc {

DetailPanel::DetailPanel(std::string_view clipName) : LibraryClip(clipName) {
  requireClips({"quita", "coin"});
  requireTexts({"namea", "smz", "gjl", "fq", "hj", "wd", "yxsm"});
}

// Climbs from the tapped object to the panel's direct child: a tap landing on a text inside `gjmb`
// answers "gjmb". A tap on the panel itself finds no such child.
std::string tappedPartName(const platform::Event& e, const platform::DisplayObject& panel) {
  for (platform::DisplayObject* part = e.target; part; part = part->parent()) {
    if (part->parent() == &panel) return part->name();
  }
  return {};
}

}  // namespace allmc

sm::sm() : sm("sm") {}

sm::sm(std::string_view clipName) : DetailPanel(clipName) {
  for (int slot = 1; slot <= 4; ++slot) {
    platform::Clip& tab = skillTab(slot);
    // Called only for its lookup, which throws now if the highlight is missing.
    tabHighlight(slot);
    tab.setMouseChildren(false);
  }
}

platform::Clip& sm::skillTab(int slot) const {
  // Guards the array index below.
  if (slot < 1 || slot > 4) throw platform::MissingChild("skill tab " + std::to_string(slot) + " of '" + name() + "'");
  return clipPart(kTabNames[slot - 1]);
}

platform::Clip& sm::tabHighlight(int slot) const { return skillTab(slot).childAs<platform::Clip>("seld"); }

sms::sms() : sm("sms") {
  requireTexts({"jg"});
  requireClips({"ptgj", "gjmb"});
  gjmbLabel();
}

djsm::djsm() : djsm("djsm") {}

djsm::djsm(std::string_view clipName) : DetailPanel(clipName) {
  requireTexts({"jg"});
  requireClips({"ptgj", "gjmb"});
}

djsma::djsma() : djsm("djsma") {}
