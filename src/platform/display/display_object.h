#pragma once
// The retained display tree. Every object has a name, a parent, ordered
// children (the tree owns them), position, scale, alpha, visibility and a
// colour offset; what an object draws itself (its content) comes from its
// subclass: a clip frame's art, a text field's text, a snapshot's pixels.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/surface.h"
#include "platform/events/event.h"

namespace platform {

struct ColourOffset {
  double r = 0, g = 0, b = 0;
  bool zero() const { return r == 0 && g == 0 && b == 0; }
  bool operator==(const ColourOffset&) const = default;
};

// Thrown when code asks for a child that the object lacks: a programming
// error that must fail loudly where it happens.
class MissingChild : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;

// The display's change mark: it rises whenever something that can show in a
// drawn frame changes (a property, a child list, a text, a clip's frame or
// art, a snapshot's picture), so a loop that draws only on a change can
// compare it with the mark of its last frame. A running tween sets
// properties on every tick and so marks every tick; setting a value an
// object already has marks nothing.
std::uint64_t displayChangeMark();
void markDisplayChanged();

class DisplayObject : public EventDispatcher {
 public:
  explicit DisplayObject(std::string name = {});
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) {
    name_ = std::move(n);
    if (parent_) parent_->childListChanged();
  }
  // A short kind name for dumps ("Clip", "TextField", or the game class).
  virtual std::string className() const { return "DisplayObject"; }

  // --- tree ---
  DisplayObject* parent() const { return parent_; }
  const std::vector<DisplayPtr>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }
  // Adds on top; a child of another parent moves here; a child already here
  // moves to the top. Returns the child.
  DisplayObject& addChild(DisplayPtr child);
  DisplayObject& addChildAt(DisplayPtr child, int index);
  // Removes a direct child; false when it is not one.
  bool removeChild(DisplayObject& child);
  void removeChildAt(int index);
  // Removes this object from its parent (nothing when it has none).
  void removeFromParent();
  int childIndex(const DisplayObject& child) const;  // -1 when not a child
  bool contains(const DisplayObject& descendant) const;
  // The shared_ptr that the parent holds (or any owner's); null when unowned.
  DisplayPtr self();

  // Puts `standIn` in the place of the child `held` for a while (a fade's
  // still picture) without `held` leaving the stage: the stand-in holds it,
  // and it counts as on the stage while the stand-in is. When the stand-in
  // leaves the stage, the held object leaves with it.
  void holdOutChild(DisplayObject& held, DisplayPtr standIn);
  // Puts what the child `standIn` holds back in the stand-in's place and
  // takes the stand-in out; false (nothing changes) when it holds nothing.
  bool putBackHeld(DisplayObject& standIn);

  // --- life on the stage ---
  // True when the object is in the stage's tree (or held out of it by a
  // stand-in that is).
  bool onStage() const;
  // When an object leaves the stage, the runtime ends everything that it and
  // its subtree own: their timers, tweens, tick calls, frame handlers and
  // listeners on the stage, so nothing of a closed screen goes on running.
  // An object that keeps running off-stage keeps all of these for itself and
  // its subtree (a screen that must go on counting after it was closed), and
  // once it has left, the runtime holds it alive until it joins the stage
  // again or stops keeping: turning the opt-in off while it is off the stage
  // ends its work then, as if it were leaving now.
  void setKeepRunningOffStage(bool keep);
  bool keepsRunningOffStage() const { return keepRunningOffStage_; }
  // Called when the object leaves the stage, for it and then for each object
  // of its subtree, before the runtime ends what they own. Overrides need
  // not call this one.
  virtual void onRemovedFromStage() {}
  // Called when the object joins the stage, for it and then for each object
  // of its subtree (an object that is reused can attach again here what it
  // attached at construction).
  virtual void onAddedToStage() {}

  // Rises whenever the child list changes: a child added, removed, moved,
  // swapped for a stand-in or renamed.
  std::uint64_t childListVersion() const { return childListVersion_; }

  // Child lookup by name. child() throws MissingChild naming both objects;
  // find() answers null.
  DisplayObject& child(std::string_view name) const;
  DisplayObject* find(std::string_view name) const;
  template <class T>
  T& childAs(std::string_view name) const {
    auto* p = dynamic_cast<T*>(&child(name));
    if (!p) throw MissingChild("child '" + std::string(name) + "' of '" + name_ + "' has the wrong kind");
    return *p;
  }

  // --- properties ---
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { change(x_, v); }
  void setY(double v) { change(y_, v); }
  void setPosition(double px, double py) {
    change(x_, px);
    change(y_, py);
  }
  void setScaleX(double v) { change(scaleX_, v); }
  void setScaleY(double v) { change(scaleY_, v); }
  void setScale(double v) {
    change(scaleX_, v);
    change(scaleY_, v);
  }
  void setAlpha(double v) { change(alpha_, v); }
  void setVisible(bool v) { change(visible_, v); }
  const ColourOffset& colourOffset() const { return colour_; }
  void setColourOffset(ColourOffset c) {
    if (c.r == colour_.r && c.g == colour_.g && c.b == colour_.b) return;
    colour_ = c;
    markDisplayChanged();
  }

  // Taps: a mouse-disabled object's own content takes none; with
  // mouseChildren off, hits on the children count as hits on this object.
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // --- geometry ---
  Transform localTransform() const { return {scaleX_, scaleY_, x_, y_}; }
  Transform globalTransform() const;  // up to the topmost ancestor
  Point localToGlobal(Point p) const { return globalTransform().apply(p); }
  Point globalToLocal(Point p) const { return globalTransform().invert(p); }
  // The rectangle of this object's own content, in its own coordinates
  // (empty when it draws nothing).
  virtual Rect contentRect() const { return {}; }
  // Own content and visible descendants, in this object's coordinates.
  Rect localBounds() const;
  // Bounds in the coordinates of `space` (null: global).
  Rect bounds(const DisplayObject* space = nullptr) const;

  // The pixels of this object's content at contentRect(); null when it
  // draws nothing or cannot be drawn here (no art).
  virtual SurfacePtr contentSurface() const { return nullptr; }
  // True when the content takes a hit at this local point (rectangle test by
  // default).
  virtual bool hitContent(Point local) const { return contentRect().contains(local); }

  // The deepest object that takes a tap at a global point, honouring
  // visibility and the mouse flags; null when nothing here does.
  DisplayObject* hitTarget(Point global);

  // --- drag ---
  // Follows the pointer from now on, keeping the grab offset, until stopDrag.
  void startDrag();
  void stopDrag();

  // Dispatch with bubbling: target, then each ancestor as currentTarget.
  void dispatchEvent(Event& e) override;

  // Frame ticks go to every object with a FrameTick listener, in the tree or
  // not; listeners of destroyed objects are dropped.
  static void broadcastFrameTick();

 protected:
  // A hook for subclasses run on each frame tick before the listeners
  // (clips advance their playheads here).
  virtual void advanceFrame() {}
  void listenerAdded(EventType type) override;
  // Sets a shown value, marking the display when it differs.
  template <class T>
  static void change(T& field, T value) {
    if (field == value) return;
    field = value;
    markDisplayChanged();
  }

 private:
  friend class Stage;
  DisplayObject* hitTargetLocal(Point local);
  void detachFrom();
  // The object has just left the stage (it was on it before the change).
  void leaveStage();
  // The object has just joined the stage.
  void joinStage();
  void collectSubtree(std::vector<DisplayPtr>& out);
  void collectRunners(OwnerSet& owners, std::vector<DisplayPtr>& kept);
  void endOffStageWork();
  void releaseHeld();
  void childListChanged() { ++childListVersion_; }

  std::string name_;
  DisplayObject* parent_ = nullptr;
  std::vector<DisplayPtr> children_;
  std::uint64_t childListVersion_ = 1;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool visible_ = true;
  ColourOffset colour_;
  bool mouseEnabled_ = true, mouseChildren_ = true;
  bool keepRunningOffStage_ = false;
  bool isStage_ = false;
  DisplayPtr heldOut_;                // held by this stand-in
  DisplayObject* heldBy_ = nullptr;   // the stand-in that holds this object
};

// A named child of one kind, looked up once and remembered while the owner's
// child list stays as it is: a part read on every frame costs no search.
// Like childAs, it throws MissingChild when the child is missing or of
// another kind.
template <class T>
class CachedChild {
 public:
  T& get(const DisplayObject& owner, std::string_view name) const {
    if (version_ != owner.childListVersion()) {
      found_ = &owner.childAs<T>(name);
      version_ = owner.childListVersion();
    }
    return *found_;
  }

 private:
  mutable std::uint64_t version_ = 0;
  mutable T* found_ = nullptr;
};

// Registers `obj` for frame ticks: used by clips that play and by the event
// machinery when a FrameTick listener is attached.
void registerForFrames(DisplayObject& obj);
// Lets go of every object that the runtime holds because it keeps running
// off-stage (tests, between runs).
void releaseObjectsKeptOffStage();
// Detaches every frame handler that one of `owners` owns, and every frame
// handler attached to an object that is one of them.
void endFrameHandlersOwnedBy(const OwnerSet& owners);

}  // namespace platform
