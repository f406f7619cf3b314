/*
 * Turns pointer positions into events on the object that hitTarget finds, or on the stage itself
 * when nothing is hit. A press and a drag are each held as a raw pointer beside a weak life token,
 * and the token decides whether the pointer may still be used. A release compares itself with the
 * stored press to decide on a tap, and a move shifts the dragged object before its event goes out.
 */
#include "platform/display/stage.h"

namespace platform {

namespace {
std::shared_ptr<Stage>& stageSlot() {
  static std::shared_ptr<Stage> s = std::make_shared<Stage>();
  return s;
}
}  // namespace

Stage& stage() { return *stageSlot(); }
std::shared_ptr<Stage> stagePtr() { return stageSlot(); }
// The stage object itself stays, so references to it remain good.
void resetStage() { stageSlot()->reset(); }

void Stage::reset() {
  while (numChildren() > 0) removeChildAt(numChildren() - 1);
  removeAllListeners();
  pressed_ = nullptr;
  pressLife_.reset();
  dragged_ = nullptr;
  dragLife_.reset();
  pointer_ = {};
}

Stage::Stage() : DisplayObject("stage") { isStage_ = true; }

void Stage::dispatchPointer(EventType type, DisplayObject* target, Point p) {
  Event e;
  e.type = type;
  e.bubbles = true;
  e.stageX = p.x;
  e.stageY = p.y;
  e.target = target ? target : this;
  e.target->dispatchEvent(e);
}

void Stage::pointerDown(Point p) {
  // Stored before the dispatch: a listener that calls startDrag() makes beginDrag work out the
  // grab offset from pointer_.
  pointer_ = p;
  DisplayObject* hit = hitTarget(p);
  pressed_ = hit;
  pressLife_ = hit ? hit->life() : std::weak_ptr<const void>{};
  dispatchPointer(EventType::PointerDown, hit, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  if (DisplayObject* d = dragged()) {
    // Positions are in the parent's coordinates, so the pointer is converted before the offset is
    // taken off.
    Point inParent = d->parent() ? d->parent()->globalToLocal(p) : p;
    d->setPosition(inParent.x - grabOffset_.x, inParent.y - grabOffset_.y);
  }
  DisplayObject* hit = hitTarget(p);
  dispatchPointer(EventType::PointerMove, hit, p);
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  DisplayObject* hit = hitTarget(p);
  dispatchPointer(EventType::PointerUp, hit, p);
  // Tested after the PointerUp dispatch, whose listeners may destroy the object. The token also
  // rules out a new object that happens to have the pressed one's address.
  bool sameObject = hit && hit == pressed_ && !pressLife_.expired();
  pressed_ = nullptr;
  if (!sameObject) return;
  // The tap may remove or destroy the object; hold it for both dispatches.
  DisplayPtr keep = hit->self();
  auto life = hit->life();
  dispatchPointer(EventType::Tap, hit, p);
  if (!life.expired()) dispatchPointer(EventType::Click, hit, p);
}

DisplayObject* Stage::tap(Point p) {
  DisplayObject* hit = hitTarget(p);
  pointerDown(p);
  pointerUp(p);
  return hit;
}

void Stage::keyDown(int keyCode) {
  Event e;
  e.type = EventType::KeyDown;
  e.keyCode = keyCode;
  e.target = this;
  dispatchEvent(e);
}

void Stage::activate() {
  Event e;
  e.type = EventType::Activate;
  e.target = this;
  dispatchEvent(e);
}

void Stage::deactivate() {
  Event e;
  e.type = EventType::Deactivate;
  e.target = this;
  dispatchEvent(e);
}

void Stage::beginDrag(DisplayObject& obj) {
  Point inParent = obj.parent() ? obj.parent()->globalToLocal(pointer_) : pointer_;
  // With the pointer at (30, 40) in the parent and the object at (10, 10), the offset is (20, 30);
  // a move to (50, 60) then puts the object at (30, 30).
  grabOffset_ = {inParent.x - obj.x(), inParent.y - obj.y()};
  dragged_ = &obj;
  dragLife_ = obj.life();
}

void Stage::endDrag(DisplayObject& obj) {
  // Ending the drag of another object leaves the current one going.
  if (dragged_ == &obj) {
    dragged_ = nullptr;
    dragLife_.reset();
  }
}

DisplayObject* Stage::dragged() const { return dragLife_.expired() ? nullptr : dragged_; }

void DisplayObject::startDrag() { stage().beginDrag(*this); }
void DisplayObject::stopDrag() { stage().endDrag(*this); }

}  // namespace platform
