#pragma once
// The top of the display tree: turns pointer input into taps, clicks and
// drags on the object under the point, and key and focus changes into events
// on the stage itself.
#include <memory>

#include "platform/display/display_object.h"

namespace platform {

class Stage : public DisplayObject {
 public:
  Stage();
  std::string className() const override { return "Stage"; }

  static constexpr double kWidth = 1024;
  static constexpr double kHeight = 768;

  // Pointer input at a point of the 1024 × 768 logical space. A press and a
  // release on the same object make a tap: it dispatches Tap and then Click
  // on the deepest object under the point, both bubbling.
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // A whole tap at one point (press and release). Returns the object hit.
  DisplayObject* tap(Point p);

  // Key down on the stage (the back key is kBackKey).
  void keyDown(int keyCode);
  void activate();
  void deactivate();

  // Dragging: the object follows the pointer, keeping the grab offset.
  void beginDrag(DisplayObject& obj);
  void endDrag(DisplayObject& obj);
  DisplayObject* dragged() const;

  // Empties the stage: no children, no listeners, no press or drag.
  void reset();

  // The last pointer position, in logical coordinates.
  Point pointer() const { return pointer_; }

 private:
  void dispatchPointer(EventType type, DisplayObject* target, Point p);
  Point pointer_;
  std::weak_ptr<const void> pressLife_;
  DisplayObject* pressed_ = nullptr;
  std::weak_ptr<const void> dragLife_;
  DisplayObject* dragged_ = nullptr;
  Point grabOffset_;
};

// The one stage of the process. resetStage() empties it (tests).
Stage& stage();
std::shared_ptr<Stage> stagePtr();
void resetStage();

}  // namespace platform
