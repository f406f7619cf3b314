#pragma once
// A sequence of tweens that play one after another, each starting when the
// one before it has ended (a screen's pop-in of its cards, one card at a
// time). Tweens may be appended while the sequence plays; one appended after
// the sequence has run out starts at once.
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace platform {

class TweenSequence {
 public:
  TweenPtr append(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts = {});
  // Ends every tween of the sequence that has not ended, without completion.
  void kill();
  // True while some tween of the sequence has not ended.
  bool playing() const;

 private:
  std::vector<std::weak_ptr<Tween>> tweens_;
  TweenPtr last_;
};

}  // namespace platform
