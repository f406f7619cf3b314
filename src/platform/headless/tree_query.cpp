/*
 * Turns slash-separated paths into display objects, prints objects or whole trees as text, and
 * searches for a point where a tap would land on an object. Path lookup and tap search both favour
 * what is on top: the first by walking siblings from last to first, the second by asking the
 * root's hit test at sample points. The text side builds a tree from single object lines, with
 * numbers and strings formatted by the small helpers here. Nothing is cached between calls, so
 * results follow the current state of the tree.
 */
#include "platform/headless/tree_query.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/value/value.h"

namespace platform {

namespace {

// Visits visible objects topmost first: later siblings before earlier ones,
// children before their parent.
DisplayObject* findTopDown(DisplayObject& obj, std::string_view name) {
  // A hidden object rules out its whole subtree, even children that are themselves marked visible.
  if (!obj.visible()) return nullptr;
  const auto& kids = obj.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (DisplayObject* hit = findTopDown(**it, name)) return hit;
  return obj.name() == name ? &obj : nullptr;
}

// Texts are shown as JSON strings: quoted, with quotes, backslashes and
// control characters escaped.
std::string quoted(const std::string& s) { return encodeJson(Value(s)); }

void describeInto(const DisplayObject& obj, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += describe(obj);
  out += '\n';
  for (const auto& c : obj.children()) describeInto(*c, depth + 1, out);
}

}  // namespace

std::string shortNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which to_chars would write as "-0".
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars adds no terminator, so the length comes from the end pointer it returns.
  return std::string(buf, res.ptr);
}

// The first match for the first name is final: if that object lacks the next child, the result is
// null even when another object of the same name has one. An empty name is a missing step, so "",
// "a//b" and "a/" give null.
DisplayObject* resolvePath(DisplayObject& root, std::string_view path) {
  std::size_t start = 0;
  DisplayObject* cur = nullptr;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (name.empty()) return nullptr;
    cur = cur ? cur->find(name) : findTopDown(root, name);
    if (!cur) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return cur;
}

std::string describe(const DisplayObject& obj) {
  std::string s = obj.name().empty() ? "(" + obj.className() + ")" : obj.name();
  if (auto* clip = dynamic_cast<const Clip*>(&obj))
    s += " frame=" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
  s += std::string(" visible=") + (obj.visible() ? "1" : "0");
  s += " alpha=" + shortNumber(obj.alpha());
  s += " x=" + shortNumber(obj.x()) + " y=" + shortNumber(obj.y());
  s += " sx=" + shortNumber(obj.scaleX()) + " sy=" + shortNumber(obj.scaleY());
  if (auto* tf = dynamic_cast<const TextField*>(&obj)) s += " text=" + quoted(tf->text());
  return s;
}

std::string describeTree(const DisplayObject& root) {
  std::string out;
  describeInto(root, 0, out);
  return out;
}

bool visibleOnScreen(const DisplayObject& obj) {
  for (const DisplayObject* p = &obj; p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// Writes out only on success and why only on failure.
bool tapPointFor(DisplayObject& root, DisplayObject& obj, Point* out, std::string* why) {
  if (!visibleOnScreen(obj)) {
    *why = "it is not visible";
    return false;
  }
  Rect r = obj.bounds();
  if (r.empty()) {
    *why = "it has no size on screen";
    return false;
  }
  auto reaches = [&](DisplayObject* hit) {
    return hit && (obj.contains(*hit) || hit->contains(obj));
  };
  DisplayObject* blocker = nullptr;
  // The centre first, then a grid over the bounds.
  const int steps = 7;
  // Index -1 is the centre; 0 to 48 are the middles of a 7 by 7 grid of cells, so no sample lies
  // on an edge. For a width of 70, the columns fall 5, 15, up to 65 from the left. The divisions
  // of i are integer ones: i = 10 is column 3, row 1.
  for (int i = -1; i < steps * steps; ++i) {
    Point p = i < 0 ? r.centre()
                    : Point{r.x + r.w * (0.5 + i % steps) / steps, r.y + r.h * (0.5 + i / steps) / steps};
    DisplayObject* hit = root.hitTarget(p);
    if (reaches(hit)) {
      *out = p;
      return true;
    }
    // Keeps the first object hit, so the reason names what covers the centre whenever something is
    // hit there.
    if (hit && !blocker) blocker = hit;
  }
  *why = blocker ? "it is covered by '" + blocker->name() + "'" : "nothing there takes a tap";
  return false;
}

}  // namespace platform
