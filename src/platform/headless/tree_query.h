#pragma once
// Reading the display tree the way the automation script and the tests do:
// paths of child names, and the one-line description of an object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace platform {

// Resolves "a/b/c": the first name is searched among the visible objects
// from the top of the display list down; each later name is a direct child
// of the one before. Null when any step is missing.
DisplayObject* resolvePath(DisplayObject& root, std::string_view path);

// `NAME frame=F/T visible=0|1 alpha=A x=X y=Y sx=SX sy=SY text="…"`, with
// frame only for clips and text only for text fields.
std::string describe(const DisplayObject& obj);

// The whole tree below root (root included), one described object a line,
// indented two spaces a level.
std::string describeTree(const DisplayObject& root);

// Shortest decimal that reads back as the same double ("0.5", "1e+21").
std::string shortNumber(double v);

// True when the object and all its ancestors are visible.
bool visibleOnScreen(const DisplayObject& obj);

// The global point a player would tap to hit `obj`, if there is one: a point
// inside its bounds where the tap reaches obj, one of its descendants, or an
// ancestor that takes taps for its children. Null when it is covered or
// cannot take taps.
bool tapPointFor(DisplayObject& root, DisplayObject& obj, Point* out, std::string* why);

}  // namespace platform
