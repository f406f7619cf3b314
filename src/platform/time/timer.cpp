/*
 * Fires due timers against the clock from a queue of plain pointers, each paired with a weak life
 * token that is checked before the pointer is used. Starting a timer enlists it; a step takes a
 * snapshot of what is due, fires it in order and then prunes the list. Handlers may start, stop or
 * destroy timers meanwhile, so a run counter tells whether a snapshot entry still stands.
 */
#include "platform/time/timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/system/log.h"
#include "platform/time/clock.h"

namespace platform {

namespace {

double checkedDelay(double ms) {
  if (std::isfinite(ms) && ms >= 0) return ms;
  debugLog("timer: delay ", ms, " ms taken as 0");
  return 0;
}

int checkedRepeatCount(int n) {
  if (n >= 0) return n;
  debugLog("timer: repeat count ", n, " taken as 0 (for ever)");
  return 0;
}

}  // namespace

// The timers the frame loop knows, held weakly by their life tokens.
struct TimerQueue {
  struct Entry {
    Timer* timer;
    std::weak_ptr<const void> life;
  };
  std::vector<Entry> entries;
  std::uint64_t generation = 1;  // a reset starts a new generation
  std::uint64_t nextStartOrder = 1;

  static TimerQueue& get() {
    static TimerQueue queue;
    return queue;
  }

  void enlist(Timer& t) {
    // A timer stopped and started again before the next prune is still listed; a second entry
    // would fire it twice in a frame.
    if (t.queuedIn_ == generation) return;
    entries.push_back({&t, t.life()});
    t.queuedIn_ = generation;
  }

  struct Due {
    Timer* timer;
    std::weak_ptr<const void> life;
    double dueMs;
    std::uint64_t order;
    std::uint64_t run;
  };

  // Returns copies, so handlers that enlist timers cannot disturb the loop in step(). A timer
  // started by a handler waits for a later step, even with a delay of 0.
  std::vector<Due> dueAt(double nowMs) const {
    std::vector<Due> due;
    for (const auto& e : entries) {
      if (e.life.expired() || !e.timer->running_) continue;
      double at = e.timer->nextDueMs();
      if (at <= nowMs + kTimeToleranceMs) due.push_back({e.timer, e.life, at, e.timer->startOrder_, e.timer->run_});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
      return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
    });
    return due;
  }

  // Drops destroyed and stopped timers (a stopped one is listed again when
  // it starts).
  void prune() {
    // Expiry is tested first because the pointer may dangle after it. Clearing queuedIn_ lets the
    // next start() list the timer again.
    std::erase_if(entries, [](const Entry& e) {
      if (e.life.expired()) return true;
      if (e.timer->running_) return false;
      e.timer->queuedIn_ = 0;
      return true;
    });
  }

  void step() {
    double now = clock().nowMs();
    for (const Due& d : dueAt(now)) {
      if (d.life.expired()) continue;                              // destroyed by an earlier handler
      if (!d.timer->running_ || d.timer->run_ != d.run) continue;  // stopped or restarted meanwhile
      d.timer->fire(now);
    }
    prune();
  }

  void reset() {
    entries.clear();
    // Timers left with running_ set no longer match the generation, so running() turns false and
    // start() works on them again.
    ++generation;
  }

  void endListenersOf(const OwnerSet& owners) {
    for (const auto& e : std::vector<Entry>(entries)) {
      if (e.life.expired()) continue;
      Timer& t = *e.timer;
      // A timer that lost no listener here keeps running, even if it has none.
      if (t.removeListenersOwnedBy(owners) > 0 && !t.hasAnyListener()) t.stop();
    }
  }
};

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(checkedDelay(delayMs)), repeatCount_(checkedRepeatCount(repeatCount)) {}

bool Timer::running() const { return running_ && queuedIn_ == TimerQueue::get().generation; }

void Timer::start() {
  if (running()) return;
  TimerQueue& queue = TimerQueue::get();
  running_ = true;
  ++run_;
  startOrder_ = queue.nextStartOrder++;
  restartSchedule();
  queue.enlist(*this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  // Voids any snapshot entry of this timer and tells a fire() in progress that a handler stepped
  // in.
  ++run_;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delayMs_ = checkedDelay(ms);
  if (running_) restartSchedule();
}

void Timer::setRepeatCount(int n) {
  repeatCount_ = checkedRepeatCount(n);
  // Stopping here sends no TimerComplete; that event comes only from fire().
  if (repeatCount_ > 0 && count_ >= repeatCount_) stop();
}

void Timer::restartSchedule() {
  anchorMs_ = clock().nowMs();
  stepsSinceAnchor_ = 1;
}

void Timer::fire(double nowMs) {
  std::shared_ptr<const Object> keep = weak_from_this().lock();  // a handler may drop the last owner
  std::uint64_t run = run_;
  ++count_;
  // Next due time: the first one of the schedule after this frame.
  ++stepsSinceAnchor_;
  // With anchor 0 and a 10 ms delay, a first firing at 33 ms finds the next due time, 20, already
  // past; floor(3.3) + 1 = 4 moves it to 40, passing over 20 and 30.
  if (nextDueMs() <= nowMs + kTimeToleranceMs) {
    if (delayMs_ > 0)
      stepsSinceAnchor_ = static_cast<std::int64_t>(std::floor((nowMs - anchorMs_) / delayMs_ + kTimeToleranceMs)) + 1;
    else
      anchorMs_ = nowMs;  // a zero delay ticks once a frame
  }
  // Count and schedule are settled before this, so a handler that calls reset() or setDelay() is
  // not overwritten afterwards.
  dispatchOwn(EventType::TimerTick);
  if (run_ != run) return;  // a handler stopped or restarted it
  if (repeatCount_ > 0 && count_ >= repeatCount_) {
    // Stopping first lets a TimerComplete handler call start(), which does nothing on a running
    // timer.
    stop();
    dispatchOwn(EventType::TimerComplete);
  }
}

void Timer::dispatchOwn(EventType type) {
  Event e;
  e.type = type;
  dispatchEvent(e);
}

void stepTimers() { TimerQueue::get().step(); }

void resetTimers() { TimerQueue::get().reset(); }

void endTimersOwnedBy(const OwnerSet& owners) { TimerQueue::get().endListenersOf(owners); }

}  // namespace platform
