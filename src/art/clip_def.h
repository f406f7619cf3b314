#pragma once
// A library clip as the definitions in assets/library/*.json describe it.
//
// Each file holds {"clips": [definition, ...]}. A definition:
//   "name"        library name (top level), or the child's instance name
//   "kind"        "clip" (default), "button" or "text"
//   "like"        top level only: start from another definition; keys given
//                 here replace its keys, children are added after its
//                 children (a child of the same name replaces the old one)
//   "rect"        clip and button: the area its pictures cover, [x, y, w, h]
//                 in its own coordinates (buttons: placed at x, y in the
//                 parent and drawn from 0, 0); text: the box in the parent
//   "frames"      number of frames (default 1; buttons have 2: up, pressed)
//   "autoplay"    true: the clip plays when built (default: stopped on 1)
//   "labels"      {"frame": "label"}
//   "look"        layers drawn on every frame (see look.h)
//   "frameLooks"  {"frame": [layers]} drawn on that frame after "look"
//   "paint"       a generated picture drawn after the layers, by frame:
//                 "button", "heroCard", "heroPortrait", "skillIcon",
//                 "itemIcon", "tacticOffer", "countdown"; its settings are
//                 further keys of the definition (button: "style", "label",
//                 "icon", "labelChild")
//   "mouseChildren" false: taps on the children count as taps on the clip
//   "children"    child definitions, drawn in order (last on top), each
//                 either inline or {"clip": "libraryName"} with "name"
// Placement keys of a child: "at" [x, y], "scale", "frame" (stops there),
// "visible", "alpha". Text children: "text" (the editor text), "style"
// ("title", "heading", "body", "small"), "size" (pixels, overrides the
// style), "colour", "align" ("left", "centre", "right"), "bold",
// "outline", "wrap".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/look.h"
#include "platform/display/text_field.h"

namespace art {

struct ClipDef;

enum class ClipKind { Clip, Button, Text };

struct Placement {
  platform::Point at;
  double scale = 1;
  int frame = 1;
  bool visible = true;
  double alpha = 1;
};

struct ChildDef {
  std::string name;
  Placement placement;
  std::string reference;          // the library clip it instantiates, when not inline
  const ClipDef* def = nullptr;   // the library clip, or the inline definition below
  std::unique_ptr<ClipDef> inlineDef;
};

struct ClipDef {
  std::string name;
  ClipKind kind = ClipKind::Clip;
  Rect rect;
  int frames = 1;
  bool autoplay = false;
  bool mouseChildren = true;
  std::map<int, std::string> labels;
  std::vector<Layer> look;
  std::map<int, std::vector<Layer>> frameLooks;
  std::string paint;             // generated picture, by frame; empty for none
  nlohmann::json settings;       // the definition's own keys, for the painter
  std::vector<ChildDef> children;
  // Text children.
  std::string text;
  platform::TextFormat format;

  bool drawsAnything() const { return !look.empty() || !frameLooks.empty() || !paint.empty(); }
};

}  // namespace art
