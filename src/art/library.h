#pragma once
// The art library: every clip the screens ask for by name, built from the
// definitions in assets/library/*.json (embedded in the program), with its
// frames, frame labels and named children in place. Buttons are
// platform::Button, text children platform::TextField; frame pictures are
// generated in the game's style (style.h) on first use.
//
// A game class that is itself a clip fills itself in its constructor:
//   class Coins : public platform::Clip {
//    public:
//     Coins() { art::populate(*this, "Coins"); ... }
//   };
// Everything else asks for an instance: art::build("ggb").
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/clip.h"

namespace art {

struct ClipDef;

// The code asked for a clip that the library does not define.
class UnknownClip : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A new instance of a library clip with its children; a button definition
// gives a platform::Button. Throws UnknownClip.
std::shared_ptr<platform::Clip> build(std::string_view clipName);

// Gives `into` the frames, labels, flags and children of a library clip
// (after any children it already has). A nameless `into` takes the clip's
// name. Throws UnknownClip.
void populate(platform::Clip& into, std::string_view clipName);

bool hasClip(std::string_view clipName);
// Every library clip name, sorted.
std::vector<std::string> clipNames();
// The definition of a library clip (tools and tests); throws UnknownClip.
const ClipDef& definition(std::string_view clipName);

// The definition files the program carries, by base name.
const std::vector<std::string>& libraryFiles();

}  // namespace art
