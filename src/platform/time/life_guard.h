#pragma once
// The life of whoever asked for a deferred call (a tick call, a tween's
// completion): the call runs only while that life lasts. A guard made from an
// empty weak_ptr has no owner and always lets the call run; one made from a
// weak_ptr that has expired (even before the guard was made) never does.
#include <memory>

namespace platform {

class LifeGuard {
 public:
  LifeGuard() = default;
  explicit LifeGuard(std::weak_ptr<const void> life) : life_(std::move(life)), bound_(hasOwner(life_)) {}

  bool alive() const { return !bound_ || !life_.expired(); }

 private:
  // An empty weak_ptr shares no control block with anything; one that once
  // pointed at an object keeps its block after the object is gone.
  static bool hasOwner(const std::weak_ptr<const void>& w) {
    std::weak_ptr<const void> none;
    return w.owner_before(none) || none.owner_before(w);
  }

  std::weak_ptr<const void> life_;
  bool bound_ = false;
};

}  // namespace platform
