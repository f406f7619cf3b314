#include "platform/time/frame_scheduler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/life_guard.h"

namespace platform {

namespace {

struct TickCall {
  std::int64_t dueTick;
  std::weak_ptr<const void> life;
  LifeGuard guard;
  std::function<void()> fn;
};

// Pending calls in the order they were made.
std::vector<TickCall>& pendingCalls() {
  static std::vector<TickCall> calls;
  return calls;
}

// Owners whose calls were dropped while this tick's calls run: their calls
// already taken out as due must not run either.
OwnerSet& droppedThisStep() {
  static OwnerSet owners;
  return owners;
}

}  // namespace

void callAfterTicks(int n, std::weak_ptr<const void> life, std::function<void()> fn) {
  if (!fn) return;
  std::int64_t due = clock().tickCount() + std::max(n, 1);
  LifeGuard guard(life);
  pendingCalls().push_back({due, std::move(life), guard, std::move(fn)});
}

void stepFrameScheduler() {
  std::int64_t now = clock().tickCount();
  auto& pending = pendingCalls();
  const auto isDue = [now](const TickCall& c) { return c.dueTick <= now; };
  if (std::none_of(pending.begin(), pending.end(), isDue)) {
    droppedThisStep().clear();
    return;
  }
  // Take the due calls out first: the calls may schedule further ones.
  auto firstLater = std::stable_partition(pending.begin(), pending.end(), isDue);
  std::vector<TickCall> due(std::make_move_iterator(pending.begin()), std::make_move_iterator(firstLater));
  pending.erase(pending.begin(), firstLater);
  std::stable_sort(due.begin(), due.end(), [](const TickCall& a, const TickCall& b) { return a.dueTick < b.dueTick; });
  droppedThisStep().clear();
  for (auto& call : due)
    if (call.guard.alive() && droppedThisStep().count(call.life) == 0) call.fn();
  droppedThisStep().clear();
}

void resetFrameScheduler() { pendingCalls().clear(); }

void dropTickCallsOwnedBy(const OwnerSet& owners) {
  std::erase_if(pendingCalls(), [&](const TickCall& c) { return owners.count(c.life) > 0; });
  droppedThisStep().insert(owners.begin(), owners.end());
}

}  // namespace platform
