#pragma once
// Property tweens of display objects.
//
// A tween moves some properties of one target from the values they have when
// the tween starts to given end values, along an ease. Tweens over seconds
// run on the clock; colour-offset tweens count frame ticks. The frame loop
// steps all tweens once a tick (stepTweens()).
//
// Rules the screens rely on:
// - A tween starts after its delay; its start values are read then. A tween
//   over seconds without delay starts at once, when it is made. A tween
//   counted in ticks starts on its first update, the first tick after its
//   delay.
// - Takeover: when a tween starts, the same properties of the same target
//   are taken out of every other running tween; a tween left with no
//   property ends without its completion.
// - The target is held weakly: a tween of a destroyed target is dropped and
//   its completion never runs. A tween keeps running on a target that is
//   out of the display tree, but ends when its target or its completion
//   owner leaves the stage (unless that object keeps running off-stage).
// - At the end the properties are set exactly to the end values, then the
//   completion runs: the onComplete function (unless its completionOwner has
//   gone) and a TweenComplete event on the tween.
// - Chains: t->then(...) makes a tween that waits until t ends, however it
//   ends (completed, killed, taken over, target gone), and then starts with
//   its own delay. A completed tween hands over its exact end time, so a
//   chain of motions keeps its timing.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/events/event.h"
#include "platform/time/life_guard.h"
#include "platform/tween/ease.h"

namespace platform {

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, RedOffset, GreenOffset, BlueOffset };

using PropTargets = std::vector<std::pair<Prop, double>>;

struct TweenOptions {
  double delaySeconds = 0;
  std::function<void()> onComplete = {};
  // When set, onComplete runs only while this owner lives (an empty pointer:
  // it always runs).
  std::weak_ptr<const void> completionOwner = {};
  // Scales about the centre of the target's bounds as they stand when the
  // tween starts: x and y move along with scaleX and scaleY so the centre
  // stays in place (an x or y given in the targets wins over this).
  bool aboutCentre = false;
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

TweenPtr tweenTo(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts);
TweenPtr colourTweenTicks(DisplayObject& target, int ticks, ColourOffset to, int delayTicks);

class Tween : public EventDispatcher {
 public:
  enum class State {
    Queued,     // waits for the tween before it in a chain
    Delayed,    // waits for its delay
    Running,
    Completed,  // reached its end values; its completion has run
    Ended,      // stopped before the end; no completion
  };

  // A span of a tween: milliseconds on the clock, or frame ticks.
  struct Span {
    bool inTicks = false;
    double delay = 0;
    double length = 0;
  };

  // Use tweenTo(), colourTweenTicks() or then().
  struct Private;
  Tween(const Private&, DisplayObject& target, Span span, PropTargets to, Ease ease, TweenOptions opts);

  State state() const { return state_; }
  bool finished() const { return state_ == State::Completed || state_ == State::Ended; }
  // The target; null once it has been destroyed.
  DisplayObject* target() const { return targetLife_.expired() ? nullptr : target_; }
  // True while this tween still moves the property.
  bool animates(Prop p) const;

  // Ends the tween where it stands, without completion. Tweens chained after
  // it go on as after any other end.
  void kill();

  // A tween that starts when this one ends (at once if it has ended).
  TweenPtr then(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts = {});

 private:
  friend struct TweenEngine;
  friend void killTweensOf(const DisplayObject&);
  friend void killTweensWithin(const DisplayObject&);
  friend void endTweensOwnedBy(const OwnerSet&);
  friend TweenPtr tweenTo(DisplayObject&, double, PropTargets, Ease, TweenOptions);
  friend TweenPtr colourTweenTicks(DisplayObject&, int, ColourOffset, int);
  struct Channel {
    Prop prop;
    double from;
    double to;
  };

  static TweenPtr make(DisplayObject& target, Span span, PropTargets to, Ease ease, TweenOptions opts);
  double position() const;  // now, in the span's unit
  void activate(double anchor);
  void tryBegin();
  void begin();
  void holdCentre();
  void holdCentreOn(Prop scale, Prop pos, double localCentre);
  void takeOverFrom(Tween& other);
  void update();
  void complete();
  void drop();
  void handOver(bool completed);
  Channel* channel(Prop p);

  DisplayObject* target_;
  std::weak_ptr<const void> targetLife_;
  Span span_;
  double origin_ = 0;  // where the motion starts, in the span's unit
  std::vector<Channel> channels_;
  Ease ease_;
  bool aboutCentre_;
  std::function<void()> onComplete_;
  std::weak_ptr<const void> completionOwner_;
  LifeGuard completionGuard_;
  std::vector<TweenPtr> next_;
  State state_ = State::Queued;
};

// Moves the given properties of target to their end values over `seconds`.
TweenPtr tweenTo(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts = {});

// Moves target's colour offsets in a straight line to `to` over `ticks`
// frame ticks, after `delayTicks` ticks. The start values are read on the
// first update: with no delay, at tick k (1 ≤ k ≤ ticks) of the ticks after
// the call each offset is start + (to − start) × k / ticks, exactly `to` at
// tick `ticks`. Fewer than 1 tick counts as 1.
TweenPtr colourTweenTicks(DisplayObject& target, int ticks, ColourOffset to, int delayTicks = 0);

// Ends every tween of target (running, delayed or queued), without completion.
void killTweensOf(const DisplayObject& target);
// The same for every tween of root and of the objects in its tree.
void killTweensWithin(const DisplayObject& root);
// Ends, without completion, every tween whose target or completion owner is
// one of `owners` (the runtime, when objects leave the stage).
void endTweensOwnedBy(const OwnerSet& owners);
// True while target has a tween that is delayed or running.
bool isTweening(const DisplayObject& target);
// Tweens not yet finished (queued, delayed or running).
std::size_t pendingTweenCount();

// Frame loop: starts the tweens whose delay has passed, then moves every
// running tween to the clock's time.
void stepTweens();
// Ends every tween without completion (tests).
void resetTweens();

}  // namespace platform
