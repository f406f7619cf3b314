#pragma once
// A clip: a display object with numbered frames (1-based), a playhead that
// can play or stop, frame labels and frame scripts (run when the playhead
// enters their frame). What each frame looks like comes from its ClipArt.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/display_object.h"

namespace platform {

// The pictures of a clip's frames, supplied by the art library. Frames are
// drawn on demand and may be cached by the implementation.
class ClipArt {
 public:
  virtual ~ClipArt() = default;
  virtual int totalFrames() const = 0;
  // The rectangle the frame's own picture covers, in the clip's coordinates.
  virtual Rect frameRect(int frame) const = 0;
  // The frame's pixels covering frameRect(frame); null when it draws nothing.
  virtual SurfacePtr frameSurface(int frame) const = 0;
  // Pixel-accurate hit test of the frame's picture at a local point.
  virtual bool frameHit(int frame, Point local) const { return frameRect(frame).contains(local); }
};

class Clip : public DisplayObject {
 public:
  explicit Clip(std::string name = {}, int totalFrames = 1);
  std::string className() const override { return "Clip"; }

  void setArt(std::shared_ptr<const ClipArt> art);
  const std::shared_ptr<const ClipArt>& art() const { return art_; }

  int currentFrame() const { return frame_; }
  int totalFrames() const { return total_; }
  void setTotalFrames(int n);
  bool playing() const { return playing_; }
  std::string currentLabel() const;

  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void stop();
  void play();
  void nextFrame();
  void prevFrame();

  void addFrameLabel(int frame, std::string label);
  // Frame `frame` runs `script` each time the playhead enters it. One script
  // a frame; a new one replaces the old, an empty function removes it.
  void addFrameScript(int frame, std::function<void()> script);

  Rect contentRect() const override;
  SurfacePtr contentSurface() const override;
  bool hitContent(Point local) const override;

 protected:
  void advanceFrame() override;

 private:
  void enterFrame(int frame);
  int frameOfLabel(const std::string& label) const;

  std::shared_ptr<const ClipArt> art_;
  int frame_ = 1;
  int total_ = 1;
  bool playing_ = false;
  std::map<int, std::string> labels_;
  std::map<int, std::function<void()>> scripts_;
};

// A button: a clip that takes taps as a whole (its label does not take them
// apart) and shows frame 2, when it has one, while pressed.
class Button : public Clip {
 public:
  explicit Button(std::string name = {}, int totalFrames = 1);
  std::string className() const override { return "Button"; }
  bool pressed() const { return pressed_; }

 private:
  void onDown(Event&);
  void onUp(Event&);
  bool pressed_ = false;
};

}  // namespace platform
