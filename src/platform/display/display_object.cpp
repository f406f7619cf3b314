#include "platform/display/display_object.h"

#include <algorithm>

#include "platform/lifecycle.h"
#include "platform/system/nesting.h"

namespace platform {

namespace {

struct FrameEntry {
  DisplayObject* object;
  std::weak_ptr<const void> life;
};

std::vector<FrameEntry>& frameRegistry() {
  static std::vector<FrameEntry> entries;
  return entries;
}

// Objects that left the stage while keeping running off-stage.
std::vector<DisplayPtr>& keptOffStage() {
  static std::vector<DisplayPtr> kept;
  return kept;
}

bool letGoOfKept(const DisplayObject* obj) {
  return std::erase_if(keptOffStage(), [obj](const DisplayPtr& p) { return p.get() == obj; }) > 0;
}

std::uint64_t& changeMark() {
  static std::uint64_t mark = 0;
  return mark;
}

}  // namespace

std::uint64_t displayChangeMark() { return changeMark(); }

void markDisplayChanged() { ++changeMark(); }

void releaseObjectsKeptOffStage() {
  auto kept = std::move(keptOffStage());
  keptOffStage().clear();
}

void registerForFrames(DisplayObject& obj) {
  auto& reg = frameRegistry();
  for (const auto& e : reg)
    if (e.object == &obj && !e.life.expired()) return;
  reg.push_back({&obj, obj.life()});
}

DisplayObject::DisplayObject(std::string name) : name_(std::move(name)) {}

DisplayObject::~DisplayObject() {
  for (auto& c : children_) c->parent_ = nullptr;
  if (heldOut_) heldOut_->heldBy_ = nullptr;
}

void endFrameHandlersOwnedBy(const OwnerSet& owners) {
  for (const FrameEntry& e : std::vector<FrameEntry>(frameRegistry())) {
    if (e.life.expired()) continue;
    if (owners.count(e.life) > 0)
      e.object->removeListenersOfType(EventType::FrameTick);
    else
      e.object->removeListenersOwnedBy(owners, EventType::FrameTick);
  }
}

void DisplayObject::listenerAdded(EventType type) {
  if (type == EventType::FrameTick) registerForFrames(*this);
}

void DisplayObject::detachFrom() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const DisplayPtr& p) { return p.get() == this; });
  DisplayObject* old = parent_;
  parent_ = nullptr;
  if (it != sib.end()) old->children_.erase(it);
  old->childListChanged();
}

DisplayObject& DisplayObject::addChild(DisplayPtr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObject& DisplayObject::addChildAt(DisplayPtr child, int index) {
  if (!child) throw std::invalid_argument("addChild of a null object on '" + name_ + "'");
  if (child.get() == this || child->contains(*this))
    throw std::invalid_argument("addChild would make '" + child->name() + "' its own ancestor");
  DisplayPtr keep = child;  // the child may be held only by its old parent
  const bool wasOnStage = keep->onStage();
  if (keep->heldBy_) keep->heldBy_->releaseHeld();
  if (child->parent_ == this && index >= numChildren()) index = numChildren() - 1;
  child->detachFrom();
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, keep);
  keep->parent_ = this;
  childListChanged();
  markDisplayChanged();
  const bool isOnStage = onStage();
  if (wasOnStage && !isOnStage) keep->leaveStage();
  if (!wasOnStage && isOnStage) keep->joinStage();
  return *keep;
}

bool DisplayObject::removeChild(DisplayObject& child) {
  if (child.parent_ != this) return false;
  DisplayPtr keep = child.self();
  const bool wasOnStage = onStage();
  child.detachFrom();
  markDisplayChanged();
  if (wasOnStage) child.leaveStage();
  return true;
}

void DisplayObject::holdOutChild(DisplayObject& held, DisplayPtr standIn) {
  if (held.parent_ != this) throw std::invalid_argument("'" + held.name() + "' is no child of '" + name_ + "'");
  if (!standIn || standIn.get() == &held || standIn->heldOut_)
    throw std::invalid_argument("no usable stand-in for '" + held.name() + "'");
  const int index = childIndex(held);
  DisplayPtr keep = held.self();
  held.detachFrom();  // not a departure: the stand-in holds it
  DisplayObject& holder = addChildAt(std::move(standIn), index);
  keep->heldBy_ = &holder;
  holder.heldOut_ = keep;
}

bool DisplayObject::putBackHeld(DisplayObject& standIn) {
  if (standIn.parent_ != this || !standIn.heldOut_) return false;
  DisplayPtr held = standIn.heldOut_;
  DisplayPtr keep = standIn.self();
  standIn.releaseHeld();
  // In place, so the held object never counts as off the stage.
  children_[static_cast<std::size_t>(childIndex(standIn))] = held;
  held->parent_ = this;
  standIn.parent_ = nullptr;
  childListChanged();
  markDisplayChanged();
  if (onStage()) standIn.leaveStage();
  return true;
}

void DisplayObject::releaseHeld() {
  if (!heldOut_) return;
  heldOut_->heldBy_ = nullptr;
  heldOut_.reset();
}

bool DisplayObject::onStage() const {
  for (const DisplayObject* p = this; p; p = p->parent_ ? p->parent_ : p->heldBy_)
    if (p->isStage_) return true;
  return false;
}

void DisplayObject::collectSubtree(std::vector<DisplayPtr>& out) {
  for (const auto& c : children_) {
    out.push_back(c);
    c->collectSubtree(out);
  }
  if (heldOut_) {
    out.push_back(heldOut_);
    heldOut_->collectSubtree(out);
  }
}

void DisplayObject::collectRunners(OwnerSet& owners, std::vector<DisplayPtr>& kept) {
  if (keepRunningOffStage_) {
    if (DisplayPtr me = self()) kept.push_back(std::move(me));
    return;
  }
  owners.insert(life());
  for (const auto& c : children_) c->collectRunners(owners, kept);
  if (heldOut_) heldOut_->collectRunners(owners, kept);
}

void DisplayObject::endOffStageWork() {
  OwnerSet owners;
  std::vector<DisplayPtr> kept;
  collectRunners(owners, kept);
  if (!owners.empty()) endWorkOwnedBy(owners);
  auto& held = keptOffStage();
  for (auto& k : kept)
    if (std::find(held.begin(), held.end(), k) == held.end()) held.push_back(std::move(k));
}

void DisplayObject::setKeepRunningOffStage(bool keep) {
  if (keep == keepRunningOffStage_) return;
  keepRunningOffStage_ = keep;
  if (keep || onStage()) return;
  DisplayPtr me = self();  // the runtime's hold may be the last one
  if (letGoOfKept(this)) endOffStageWork();
}

void DisplayObject::joinStage() {
  std::vector<DisplayPtr> joining;
  collectSubtree(joining);
  DisplayPtr me = self();
  letGoOfKept(this);
  for (const auto& o : joining) letGoOfKept(o.get());
  onAddedToStage();
  for (const auto& o : joining) o->onAddedToStage();
}

// The hooks run first, so they see the subtree as it stood; then everything
// the subtree owns ends (also what a hook has just started).
void DisplayObject::leaveStage() {
  std::vector<DisplayPtr> leaving;  // kept alive while the hooks run
  onRemovedFromStage();
  collectSubtree(leaving);
  for (const auto& o : leaving) o->onRemovedFromStage();
  if (onStage()) return;  // a hook put it back
  endOffStageWork();
  for (const auto& o : leaving) o->releaseHeld();
  releaseHeld();
}

void DisplayObject::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return;
  removeChild(*children_[static_cast<std::size_t>(index)]);
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(*this);
}

int DisplayObject::childIndex(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return static_cast<int>(i);
  return -1;
}

bool DisplayObject::contains(const DisplayObject& descendant) const {
  for (const DisplayObject* p = &descendant; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

DisplayPtr DisplayObject::self() {
  std::shared_ptr<Object> owner = weak_from_this().lock();
  if (!owner) return nullptr;
  return DisplayPtr(std::move(owner), this);  // shares the owner's count, points at this object
}

DisplayObject* DisplayObject::find(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

DisplayObject& DisplayObject::child(std::string_view name) const {
  if (auto* c = find(name)) return *c;
  throw MissingChild("'" + name_ + "' has no child '" + std::string(name) + "'");
}

Transform DisplayObject::globalTransform() const {
  Transform t = localTransform();
  for (const DisplayObject* p = parent_; p; p = p->parent_) t = p->localTransform().then(t);
  return t;
}

Rect DisplayObject::localBounds() const {
  Rect r = contentRect();
  for (const auto& c : children_) {
    if (!c->visible_) continue;
    r = r.united(c->localTransform().apply(c->localBounds()));
  }
  return r;
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
  Rect r = globalTransform().apply(localBounds());
  if (!space) return r;
  Transform inv = space->globalTransform();
  Point a = inv.invert({r.x, r.y}), b = inv.invert({r.right(), r.bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

DisplayObject* DisplayObject::hitTarget(Point global) {
  Point local = parent_ ? parent_->globalToLocal(global) : global;
  return hitTargetLocal(localTransform().invert(local));
}

// Topmost first. A hit inside a subtree whose root turns its children off
// counts as a hit on that root; objects that take no taps are passed over so
// that what lies beneath can take the tap.
DisplayObject* DisplayObject::hitTargetLocal(Point local) {
  if (!visible_) return nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject& c = **it;
    DisplayObject* hit = c.hitTargetLocal(c.localTransform().invert(local));
    if (!hit) continue;
    if (!mouseChildren_) return mouseEnabled_ ? this : nullptr;
    return hit;
  }
  if (mouseEnabled_ && hitContent(local)) return this;
  return nullptr;
}

void DisplayObject::dispatchEvent(Event& e) {
  if (!e.source) e.source = this;
  if (!e.target) e.target = this;
  // The chain is fixed before any listener runs: a listener that removes an
  // object from the tree does not cut the bubbling short.
  std::vector<DisplayPtr> chain;
  for (DisplayObject* p = this; p; p = p->parent_) {
    DisplayPtr sp = p->self();
    if (sp) chain.push_back(sp);
    if (!e.bubbles) break;
  }
  if (chain.empty()) chain.push_back(nullptr);  // unowned object: dispatch on itself
  Point global{e.stageX, e.stageY};
  for (auto& sp : chain) {
    DisplayObject* p = sp ? sp.get() : this;
    e.currentTarget = p;
    Point l = p->globalToLocal(global);
    e.localX = l.x;
    e.localY = l.y;
    p->dispatchHere(e);
    if (e.propagationStopped) break;
  }
}

// Objects registered during this tick wait for the next one: they come after
// the first `registered` entries, and nothing leaves the registry while a
// tick runs (not even a tick run from inside one), so the walk goes over it
// in place, re-reading each entry since a registration may move them. The
// entries of objects found gone are taken out when the outermost tick ends.
void DisplayObject::broadcastFrameTick() {
  static int depth = 0;
  NestingGuard nested(depth);
  auto& reg = frameRegistry();
  bool anyGone = false;
  auto alive = [&](const FrameEntry& e) {
    const bool expired = e.life.expired();
    anyGone = anyGone || expired;
    return !expired;
  };
  const std::size_t registered = reg.size();
  for (std::size_t i = 0; i < registered; ++i)
    if (alive(reg[i])) reg[i].object->advanceFrame();
  for (std::size_t i = 0; i < registered; ++i) {
    if (!alive(reg[i])) continue;
    DisplayObject* obj = reg[i].object;
    Event ev;
    ev.type = EventType::FrameTick;
    ev.target = ev.currentTarget = obj;
    ev.source = obj;
    obj->dispatchHere(ev);
  }
  if (depth == 1 && anyGone) std::erase_if(reg, [](const FrameEntry& e) { return e.life.expired(); });
}

}  // namespace platform
