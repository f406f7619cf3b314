/*
 * Turns the embedded JSON definitions into live display clips. On first use Loader reads all
 * files, folds in "like" chains, parses each definition and links children to the clips they name;
 * the result stays in the single Library for the rest of the run. build and populate look a
 * definition up and hand it to apply, which sets art, labels and flags and then recurses through
 * instantiate for the children. Instances are new each time, while definitions and frame pictures
 * are shared.
 */
#include "art/library.h"

#include <algorithm>
#include <map>

#include "art/clip_art.h"
#include "art/clip_def.h"
#include "art/painters.h"
#include "platform/display/text_field.h"

namespace embedded {
std::string_view artLibrary(std::string_view fileName);
}

namespace art {

namespace {

using nlohmann::json;

// [[noreturn]] lets kindNamed end in a call to this without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::invalid_argument("art library, " + where + ": " + what);
}

ClipKind kindNamed(const std::string& kind, const std::string& where) {
  if (kind == "clip") return ClipKind::Clip;
  if (kind == "button") return ClipKind::Button;
  if (kind == "text") return ClipKind::Text;
  fail(where, "unknown kind '" + kind + "'");
}

Placement parsePlacement(const json& j, const std::string& where) {
  Placement p;
  if (auto it = j.find("at"); it != j.end()) {
    // The pair is padded to four values so that parseRect can read it; the width and height of 1
    // are thrown away.
    Rect r = parseRect(json::array({(*it)[0], (*it)[1], 1, 1}), where + " 'at'");
    p.at = {r.x, r.y};
  }
  p.scale = j.value("scale", 1.0);
  p.frame = j.value("frame", 1);
  p.visible = j.value("visible", true);
  p.alpha = j.value("alpha", 1.0);
  return p;
}

class Loader {
 public:
  // Reads every definition file; resolves "like" and library references.
  std::map<std::string, std::unique_ptr<ClipDef>, std::less<>> load() {
    // The passes depend on this order: "like" may name a clip from a later file, so all raw JSON
    // is read before any is expanded, and references are resolved only when every definition
    // exists.
    for (const auto& file : libraryFiles()) readFile(file);
    for (const auto& [name, raw] : raw_) defs_[name] = parseDef(expanded(name, 0), name, name);
    for (auto& [name, def] : defs_) resolveReferences(*def, name);
    // Moving the map leaves each ClipDef at its heap address, so the child.def pointers set above
    // stay valid.
    return std::move(defs_);
  }

 private:
  void readFile(const std::string& file) {
    std::string_view text = embedded::artLibrary(file);
    if (text.empty()) fail(file, "the file is not built into the program");
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::exception& e) {
      fail(file, std::string("not valid JSON: ") + e.what());
    }
    if (!doc.contains("clips") || !doc["clips"].is_array()) fail(file, "expected {\"clips\": [...]}");
    for (const auto& clip : doc["clips"]) {
      std::string name = clip.value("name", "");
      if (name.empty()) fail(file, "a clip without a name");
      // raw_ spans all files, so a name must be unique across the whole library, not just within
      // its file.
      if (!raw_.emplace(name, clip).second) fail(file, "clip '" + name + "' is defined twice");
    }
  }

  // The definition with its "like" chain folded in.
  json expanded(const std::string& name, int depth) {
    // The depth limit is what ends a circular chain; it also rejects an honest chain of more than
    // 16 steps.
    if (depth > 16) fail(name, "'like' goes round in a circle");
    auto it = raw_.find(name);
    if (it == raw_.end()) fail(name, "unknown clip");
    const json& own = it->second;
    if (!own.contains("like")) return own;
    // Starts from a copy of the fully expanded base, then lets the clip's own keys replace the
    // inherited ones, its name among them.
    json merged = expanded(own["like"].get<std::string>(), depth + 1);
    json children = merged.value("children", json::array());
    for (const auto& [key, value] : own.items())
      if (key != "children" && key != "like") merged[key] = value;
    for (const auto& child : own.value("children", json::array())) {
      // A child with a known name replaces the inherited one whole and keeps its place; others go
      // to the end. Base children a, b with own children b, c give a, the new b, c. The two
      // different defaults keep nameless children from matching each other.
      auto same = std::find_if(children.begin(), children.end(),
                               [&](const json& c) { return c.value("name", "") == child.value("name", "?"); });
      if (same != children.end())
        *same = child;
      else
        children.push_back(child);
    }
    merged["children"] = children;
    return merged;
  }

  // Used for library clips and, through parseChild, for inline children, so definitions nest.
  // `where` grows into a path such as "panel/close" for messages.
  std::unique_ptr<ClipDef> parseDef(const json& j, const std::string& name, const std::string& where) {
    if (!j.is_object()) fail(where, "a definition is an object");
    auto def = std::make_unique<ClipDef>();
    def->name = name;
    def->kind = kindNamed(j.value("kind", "clip"), where);
    def->settings = j;
    try {
      if (def->kind == ClipKind::Text)
        parseText(*def, j, where);
      else
        parseClip(*def, j, where);
    } catch (const json::exception& e) {
      fail(where, e.what());
    }
    return def;
  }

  void parseText(ClipDef& def, const json& j, const std::string& where) {
    def.rect = parseRect(j.at("rect"), where);
    def.format = parseTextFormat(j, where);
    def.text = j.value("text", "");
  }

  void parseClip(ClipDef& def, const json& j, const std::string& where) {
    bool button = def.kind == ClipKind::Button;
    def.rect = j.contains("rect") ? parseRect(j["rect"], where) : Rect{};
    // Only the size is kept here; parseChild moves the corner of an inline button's rect into its
    // placement.
    if (button) def.rect = {0, 0, def.rect.w, def.rect.h};  // drawn from its own origin
    def.frames = j.value("frames", button ? 2 : 1);
    if (def.frames < 1) fail(where, "a clip has at least one frame");
    def.autoplay = j.value("autoplay", false);
    def.mouseChildren = j.value("mouseChildren", true);
    const json labels = j.value("labels", json::object());
    // JSON keys are strings, so frame numbers are written as "1", "2" and converted here.
    for (const auto& [frame, label] : labels.items()) def.labels[std::stoi(frame)] = label.get<std::string>();
    if (j.contains("look")) def.look = parseLayers(j["look"], where);
    const json frameLooks = j.value("frameLooks", json::object());
    for (const auto& [frame, layers] : frameLooks.items())
      def.frameLooks[std::stoi(frame)] = parseLayers(layers, where + " frame " + frame);
    def.paint = j.value("paint", button ? "button" : "");
    if (!def.paint.empty() && !painterNamed(def.paint)) fail(where, "unknown paint '" + def.paint + "'");
    // A button's paint defaults to "button", so it needs a rect unless its JSON sets an empty
    // paint.
    if (!def.paint.empty() && def.rect.empty()) fail(where, "a painted clip needs a 'rect'");
    for (const auto& child : j.value("children", json::array())) def.children.push_back(parseChild(child, where));
    // Comes after the other children and needs def.rect, which sizes the label box.
    if (button && j.contains("labelChild")) def.children.push_back(labelChild(def, j, where));
  }

  ChildDef parseChild(const json& j, const std::string& parent) {
    ChildDef c;
    c.name = j.value("name", "");
    std::string where = parent + "/" + (c.name.empty() ? "?" : c.name);
    if (c.name.empty()) fail(where, "a child without a name");
    c.placement = parsePlacement(j, where);
    if (j.contains("clip")) {
      // Such a child takes only its name and placement from this JSON. Its def is set by
      // resolveReferences, so nothing may read it before that.
      c.reference = j["clip"].get<std::string>();  // resolved once every definition is read
      return c;
    }
    c.inlineDef = parseDef(j, c.name, where);
    if (c.inlineDef->kind == ClipKind::Button && j.contains("rect")) {
      Rect r = parseRect(j["rect"], where);
      // For an inline button the rect's corner overrides "at".
      c.placement.at = {r.x, r.y};
    }
    // Points at the heap object that inlineDef owns, so it survives the ChildDef being moved into
    // the children list.
    c.def = c.inlineDef.get();
    return c;
  }

  // A button whose label the code rewrites carries it as a text child.
  ChildDef labelChild(const ClipDef& button, const json& j, const std::string& where) {
    ButtonLabel at = buttonLabel(button.rect, j.value("labelSize", 0.0), false);
    // Written as JSON and sent through parseChild, so the label gets the same checks and defaults
    // as a child from a file. A primary button gets ink without an outline, any other style pale
    // gold with one.
    json text = {{"name", j["labelChild"]},
                 {"kind", "text"},
                 {"rect", {at.box.x, at.box.y, at.box.w, at.box.h}},
                 {"text", j.value("label", "")},
                 {"style", "heading"},
                 {"size", at.size},
                 {"align", "centre"},
                 {"colour", j.value("style", "secondary") == "primary" ? "ink" : "goldPale"},
                 {"outline", j.value("style", "secondary") != "primary"}};
    return parseChild(text, where);
  }

  void resolveReferences(ClipDef& def, const std::string& where) {
    for (auto& child : def.children) {
      // Only inline definitions are entered. Referenced ones are library clips that load visits
      // itself, and following them here would never end if two clips named each other.
      if (child.inlineDef) {
        resolveReferences(*child.inlineDef, where + "/" + child.name);
        continue;
      }
      auto it = defs_.find(child.reference);
      if (it == defs_.end()) fail(where + "/" + child.name, "names the unknown clip '" + child.reference + "'");
      child.def = it->second.get();
    }
  }

  std::map<std::string, json> raw_;
  // Held by pointer because children and the picture cache refer to definitions by address.
  std::map<std::string, std::unique_ptr<ClipDef>, std::less<>> defs_;
};

// What decides a definition's pictures: two definitions that agree here
// (a clip and another made "like" it, buttons of one style and label) share
// one set of frame pictures.
std::string pictureSignature(const ClipDef& def) {
  // Starts from all settings and removes those that do not affect the pictures, so a key added to
  // the format counts as a difference until it is listed here.
  json key = def.settings;
  for (const char* placement : {"name", "like", "children", "at", "scale", "frame", "visible", "alpha", "mouseChildren",
                                "autoplay", "labels", "kind"})
    key.erase(placement);
  // Written back as parsed, so a default and the same value spelled out agree: a button with
  // "frames": 2 matches one that leaves it out. Button rects start at 0, 0 by now, so position
  // does not matter.
  key["rect"] = {def.rect.x, def.rect.y, def.rect.w, def.rect.h};
  key["frames"] = def.frames;
  key["paint"] = def.paint;
  return key.dump();
}

// Owns the definitions and two levels of picture cache: artOfDef answers by address, and arts lets
// different definitions with equal signatures share one LibraryArt.
struct Library {
  std::map<std::string, std::unique_ptr<ClipDef>, std::less<>> defs;
  std::map<std::string, std::shared_ptr<const LibraryArt>> arts;  // by picture signature
  std::map<const ClipDef*, std::shared_ptr<const LibraryArt>> artOfDef;

  static Library& instance() {
    // Loaded by the first call. If loading throws, the static stays unset and the next call tries
    // again.
    static Library lib{Loader().load(), {}, {}};
    return lib;
  }

  const ClipDef& find(std::string_view name) const {
    auto it = defs.find(name);
    if (it == defs.end()) throw UnknownClip("the art library has no clip '" + std::string(name) + "'");
    return *it->second;
  }

  std::shared_ptr<const LibraryArt> artOf(const ClipDef& def) {
    auto& known = artOfDef[&def];
    // Spares a definition seen before the cost of building its signature, which copies and dumps
    // its JSON.
    if (known) return known;
    auto& art = arts[pictureSignature(def)];
    if (!art) art = std::make_shared<LibraryArt>(def);
    return known = art;
  }
};

// Declared early because apply and instantiate call each other.
void apply(platform::Clip& clip, const ClipDef& def, int depth);

platform::DisplayPtr instantiate(const ChildDef& child, int depth) {
  const ClipDef& def = *child.def;
  const Placement& p = child.placement;
  if (def.kind == ClipKind::Text) {
    auto field = std::make_shared<platform::TextField>(child.name, def.rect.w, def.rect.h);
    field->setFormat(def.format);
    field->setText(def.text);
    // Text is placed by its rect, not by the placement's "at".
    field->setPosition(def.rect.x, def.rect.y);
    field->setVisible(p.visible);
    field->setAlpha(p.alpha);
    return field;
  }
  std::shared_ptr<platform::Clip> clip = def.kind == ClipKind::Button ? std::make_shared<platform::Button>(child.name, 2)
                                                                      : std::make_shared<platform::Clip>(child.name);
  // Must run before the frame is chosen below: it supplies the art and may start the clip playing,
  // and gotoAndStop then has the last word.
  apply(*clip, def, depth + 1);
  clip->setPosition(p.at.x, p.at.y);
  clip->setScale(p.scale);
  clip->setVisible(p.visible);
  clip->setAlpha(p.alpha);
  if (p.frame != 1) clip->gotoAndStop(p.frame);
  return clip;
}

void apply(platform::Clip& clip, const ClipDef& def, int depth) {
  // Loading accepts clips that refer to each other in a circle, so the check is made here. The
  // depth rises by one for each nested clip, and a circle ends in this error instead of
  // overflowing the stack.
  if (depth > 32) throw std::logic_error("art library: clip '" + def.name + "' contains itself");
  clip.setArt(Library::instance().artOf(def));
  for (const auto& [frame, label] : def.labels) clip.addFrameLabel(frame, label);
  // Combined with the present flag, so a clip that has already switched its children off keeps
  // them off.
  clip.setMouseChildren(clip.mouseChildren() && def.mouseChildren);
  for (const auto& child : def.children) clip.addChild(instantiate(child, depth));
  if (def.autoplay) clip.play();
}

}  // namespace

const std::vector<std::string>& libraryFiles() {
  // Every name here must be embedded, or the first use of the library throws.
  static const std::vector<std::string> files{"shell.json",  "cards.json",  "icons.json",    "allmc.json",
                                              "battle.json", "league.json", "minigames.json", "career.json",
                                              "recipe.json", "online.json",
                                              "stakes.json"};
  return files;
}

std::shared_ptr<platform::Clip> build(std::string_view clipName) {
  const ClipDef& def = Library::instance().find(clipName);
  std::shared_ptr<platform::Clip> clip = def.kind == ClipKind::Button ? std::make_shared<platform::Button>(def.name, 2)
                                                                      : std::make_shared<platform::Clip>(def.name);
  apply(*clip, def, 0);
  return clip;
}

void populate(platform::Clip& into, std::string_view clipName) {
  const ClipDef& def = Library::instance().find(clipName);
  // Only a nameless clip is renamed, so a game class keeps the name it was given.
  if (into.name().empty()) into.setName(def.name);
  apply(into, def, 0);
}

// Knows library clips only, not the inline children inside them.
bool hasClip(std::string_view clipName) { return Library::instance().defs.count(clipName) > 0; }

std::vector<std::string> clipNames() {
  std::vector<std::string> names;
  // The map's order makes the result sorted.
  for (const auto& [name, def] : Library::instance().defs) names.push_back(name);
  return names;
}

const ClipDef& definition(std::string_view clipName) { return Library::instance().find(clipName); }

}  // namespace art
