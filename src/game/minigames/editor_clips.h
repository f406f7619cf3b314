#pragma once
// Two small clips of the art that bring their own behaviour wherever the art
// places them:
// - the tap flash: taps on its child `bian` dim it to half for 200 ms and
//   play `didong`;
// - the one-shot clip: rests hidden on frame 1; made visible and played from
//   frame 2 it runs its animation once, to frame 122, then goes back to
//   frame 1, stops and hides itself. Hint clips are one-shot clips.
#include <memory>
#include <string_view>
#include <vector>

#include "game/allmc/library_clip.h"
#include "platform/time/timer.h"

namespace game {

class TapFlash : public allmc::LibraryClip {
 public:
  TapFlash();
  void firstFramefun(platform::Event&);
  void bianfun(platform::Event&);   // a tap on bian
  void timerfun(platform::Event&);  // 200 ms after a tap

 private:
  std::vector<platform::TimerPtr> timers_;  // one per tap still counting
};

class OneShotClip : public allmc::LibraryClip {
 public:
  static constexpr int kLastFrame = 122;
  // `clipName`: a library clip of 122 frames ("OneShot" or one made like it).
  explicit OneShotClip(std::string_view clipName = "OneShot");
};

// Puts an instance of T in the place of the art's plain child `name` of
// `parent`: same name, position, scale, visibility, alpha and depth.
template <class T>
std::shared_ptr<T> adoptEditorClip(platform::DisplayObject& parent, std::string_view name) {
  platform::DisplayObject& plain = parent.child(name);
  auto adopted = std::make_shared<T>();
  adopted->setName(plain.name());
  adopted->setPosition(plain.x(), plain.y());
  adopted->setScaleX(plain.scaleX());
  adopted->setScaleY(plain.scaleY());
  adopted->setVisible(plain.visible());
  adopted->setAlpha(plain.alpha());
  int depth = parent.childIndex(plain);
  parent.removeChild(plain);
  parent.addChildAt(adopted, depth);
  return adopted;
}

}  // namespace game
