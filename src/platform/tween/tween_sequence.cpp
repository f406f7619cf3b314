/*
 * Chains each appended tween to the one before through then(). The sequence owns only the last
 * tween and watches the others weakly, so finished ones can be freed.
 */
#include "platform/tween/tween_sequence.h"

#include <algorithm>

namespace platform {

TweenPtr TweenSequence::append(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts) {
  last_ = last_ ? last_->then(target, seconds, std::move(to), ease, std::move(opts))
                : tweenTo(target, seconds, std::move(to), ease, std::move(opts));
  std::erase_if(tweens_, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
  tweens_.push_back(last_);
  return last_;
}

void TweenSequence::kill() {
  // Last first: the waiting ones are ended before the running one hands over.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
    if (auto t = it->lock()) t->kill();
  // last_ stays set: it has finished by now, so the next append() starts its tween at once.
  tweens_.clear();
}

bool TweenSequence::playing() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const std::weak_ptr<Tween>& w) {
    auto t = w.lock();
    return t && !t->finished();
  });
}

}  // namespace platform
