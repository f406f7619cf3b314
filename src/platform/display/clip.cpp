/*
 * Moves a clip's playhead and picks the art for the frame it stands on. The goto calls, single
 * steps and frame ticks all pass through enterFrame, which holds the number in range and then runs
 * that frame's script, even when the playhead was already there. Button builds on this, using
 * pointer events to switch frames.
 */
#include "platform/display/clip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/stage.h"

namespace platform {

Clip::Clip(std::string name, int totalFrames) : DisplayObject(std::move(name)), total_(std::max(1, totalFrames)) {}

void Clip::setArt(std::shared_ptr<const ClipArt> art) {
  art_ = std::move(art);
  if (art_) total_ = std::max(1, art_->totalFrames());
  // New art may have fewer frames. The playhead is pulled back without running a script.
  frame_ = std::clamp(frame_, 1, total_);
  markDisplayChanged();
}

void Clip::setTotalFrames(int n) {
  total_ = std::max(1, n);
  change(frame_, std::clamp(frame_, 1, total_));
}

std::string Clip::currentLabel() const {
  std::string label;
  for (const auto& [f, l] : labels_) {
    // The map is ordered by frame, so the last label at or before the playhead wins: with labels
    // on 1 and 5, frame 3 reports the one on 1. Before the first label the result is empty.
    if (f > frame_) break;
    label = l;
  }
  return label;
}

int Clip::frameOfLabel(const std::string& label) const {
  for (const auto& [f, l] : labels_)
    if (l == label) return f;
  throw std::invalid_argument("clip '" + name() + "' has no frame label '" + label + "'");
}

// Frame numbers outside 1..total are held to the nearest frame.
void Clip::enterFrame(int frame) {
  change(frame_, std::clamp(frame, 1, total_));
  auto it = scripts_.find(frame_);
  if (it != scripts_.end() && it->second) {
    auto script = it->second;  // the script may replace itself
    script();
  }
}

void Clip::gotoAndStop(int frame) {
  // Set before the frame is entered, so a script there that calls play() has the last word.
  playing_ = false;
  enterFrame(frame);
}
void Clip::gotoAndStop(const std::string& label) { gotoAndStop(frameOfLabel(label)); }

void Clip::gotoAndPlay(int frame) {
  play();
  enterFrame(frame);
}
void Clip::gotoAndPlay(const std::string& label) { gotoAndPlay(frameOfLabel(label)); }

void Clip::stop() { playing_ = false; }

void Clip::play() {
  playing_ = true;
  registerForFrames(*this);
}

void Clip::nextFrame() { gotoAndStop(frame_ < total_ ? frame_ + 1 : frame_); }
void Clip::prevFrame() { gotoAndStop(frame_ > 1 ? frame_ - 1 : 1); }

void Clip::advanceFrame() {
  // Stopped clips stay registered for ticks, so this test is what holds them still. A single-frame
  // clip returns too, or its script would run on each tick.
  if (!playing_ || total_ <= 1) return;
  enterFrame(frame_ < total_ ? frame_ + 1 : 1);
}

void Clip::addFrameLabel(int frame, std::string label) { labels_[frame] = std::move(label); }

void Clip::addFrameScript(int frame, std::function<void()> script) {
  if (script)
    scripts_[frame] = std::move(script);
  else
    scripts_.erase(frame);
}

Rect Clip::contentRect() const { return art_ ? art_->frameRect(frame_) : Rect{}; }
SurfacePtr Clip::contentSurface() const { return art_ ? art_->frameSurface(frame_) : nullptr; }
bool Clip::hitContent(Point local) const { return art_ && art_->frameHit(frame_, local); }

Button::Button(std::string name, int totalFrames) : Clip(std::move(name), totalFrames) {
  setMouseChildren(false);
  addEventListener(EventType::PointerDown, this, &Button::onDown);
  addEventListener(EventType::PointerUp, this, &Button::onUp);
}

void Button::onDown(Event&) {
  pressed_ = true;
  // Without the check, a one-frame button would be held to frame 1 and run that frame's script on
  // each press.
  if (totalFrames() >= 2) gotoAndStop(2);
}

void Button::onUp(Event&) {
  pressed_ = false;
  if (totalFrames() >= 2) gotoAndStop(1);
}

}  // namespace platform
