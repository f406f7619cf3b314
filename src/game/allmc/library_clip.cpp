/*
 * Filling happens in the base constructor, so derived constructors can look up parts at once. The
 * require functions discard the results because the lookup itself throws for a missing or wrong
 * child.
 */
#include "game/allmc/library_clip.h"

#include "art/library.h"

namespace allmc {

LibraryClip::LibraryClip(std::string_view clipName) : className_(clipName) { art::populate(*this, clipName); }

void LibraryClip::requireClips(std::initializer_list<std::string_view> names) const {
  for (auto name : names) clipPart(name);
}

void LibraryClip::requireTexts(std::initializer_list<std::string_view> names) const {
  for (auto name : names) textPart(name);
}

void LibraryClip::hideParts(std::initializer_list<std::string_view> names) const {
  for (auto name : names) child(name).setVisible(false);
}

}  // namespace allmc
