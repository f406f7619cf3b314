/*
 * Animates object properties over time: tweenTo() and colourTweenTicks() put a new tween in the
 * engine's shared list and activate it, while then() queues it behind a tween that is still open.
 * Activation fixes the origin, in milliseconds or ticks, and the tween begins once its delay has
 * passed. A step begins the due tweens, moves the running ones and then removes the finished ones.
 * Both complete() and drop() call handOver(), which activates the tweens queued behind. Callbacks
 * may make or end tweens during a pass, so the loops and state changes here must allow re-entry.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/system/log.h"
#include "platform/time/clock.h"

namespace platform {

// Defined only here, so code that sees just the header cannot build the constructor's first
// argument, although make_shared needs that constructor to be public.
struct Tween::Private {};

namespace {

double propValue(const DisplayObject& t, Prop p) {
  switch (p) {
    case Prop::X: return t.x();
    case Prop::Y: return t.y();
    case Prop::ScaleX: return t.scaleX();
    case Prop::ScaleY: return t.scaleY();
    case Prop::Alpha: return t.alpha();
    case Prop::RedOffset: return t.colourOffset().r;
    case Prop::GreenOffset: return t.colourOffset().g;
    case Prop::BlueOffset: return t.colourOffset().b;
  }
  return 0;
}

// The offset is read and written back whole, so that changing one channel keeps the others.
void setColourChannel(DisplayObject& t, double ColourOffset::*channel, double v) {
  ColourOffset c = t.colourOffset();
  c.*channel = v;
  t.setColourOffset(c);
}

void setPropValue(DisplayObject& t, Prop p, double v) {
  switch (p) {
    case Prop::X: t.setX(v); return;
    case Prop::Y: t.setY(v); return;
    case Prop::ScaleX: t.setScaleX(v); return;
    case Prop::ScaleY: t.setScaleY(v); return;
    case Prop::Alpha: t.setAlpha(v); return;
    case Prop::RedOffset: setColourChannel(t, &ColourOffset::r, v); return;
    case Prop::GreenOffset: setColourChannel(t, &ColourOffset::g, v); return;
    case Prop::BlueOffset: setColourChannel(t, &ColourOffset::b, v); return;
  }
}

// Negative, NaN and infinite times become 0, which keeps them out of the origin and the progress
// division.
double checkedSeconds(double v, const char* what) {
  if (std::isfinite(v) && v >= 0) return v;
  debugLog("tween: ", what, " of ", v, " s taken as 0");
  return 0;
}

Tween::Span secondsSpan(double seconds, const TweenOptions& opts) {
  return {false, checkedSeconds(opts.delaySeconds, "delay") * 1000, checkedSeconds(seconds, "duration") * 1000};
}

}  // namespace

// Every tween that has not finished, in the order made.
struct TweenEngine {
  std::vector<TweenPtr> tweens;

  static TweenEngine& get() {
    static TweenEngine engine;
    return engine;
  }

  template <class Fn>
  void forEachOpenTween(Fn fn) {
    // Tweens made while this runs wait for the next pass.
    std::size_t n = tweens.size();
    // Indexing survives a push_back that moves the storage, and the second bound covers a callback
    // that empties the list through resetTweens().
    for (std::size_t i = 0; i < n && i < tweens.size(); ++i) {
      TweenPtr t = tweens[i];  // keeps it while user code runs
      if (!t->finished()) fn(*t);
    }
  }

  // Two passes, so a tween begun in the first is already moved in the second of the same step.
  // Erasing waits until both are done, because it would shift the indices they use.
  void step() {
    forEachOpenTween([](Tween& t) {
      if (t.state_ == Tween::State::Delayed) t.tryBegin();
    });
    forEachOpenTween([](Tween& t) {
      if (t.state_ == Tween::State::Running) t.update();
    });
    std::erase_if(tweens, [](const TweenPtr& t) { return t->finished(); });
  }

  // Delayed tweens keep their channels: they have not begun, and take the properties over
  // themselves when they do.
  void takeOver(Tween& starting) {
    forEachOpenTween([&](Tween& t) {
      if (&t != &starting && t.state_ == Tween::State::Running && t.target_ == starting.target_)
        t.takeOverFrom(starting);
    });
  }

  template <class Pred>
  void killIf(Pred chosen) {
    // Queued ones first, so that ending a running one hands over to nothing
    // of the chosen ones.
    for (bool queued : {true, false})
      forEachOpenTween([&](Tween& t) {
        if ((t.state_ == Tween::State::Queued) == queued && chosen(t)) t.kill();
      });
  }

  // Sets the state directly instead of calling kill(), so nothing is handed over and no chained
  // tween starts.
  void reset() {
    auto all = std::move(tweens);
    tweens.clear();
    for (auto& t : all) t->state_ = Tween::State::Ended;
  }
};

// completionOwner_ copies the owner before completionGuard_ moves it away. Members are initialised
// in declaration order, so the class must keep declaring them in this order.
Tween::Tween(const Private&, DisplayObject& target, Span span, PropTargets to, Ease ease, TweenOptions opts)
    : target_(&target),
      targetLife_(target.life()),
      span_(span),
      ease_(ease ? ease : ease::linear),
      aboutCentre_(opts.aboutCentre),
      onComplete_(std::move(opts.onComplete)),
      completionOwner_(opts.completionOwner),
      completionGuard_(std::move(opts.completionOwner)) {
  for (const auto& [prop, value] : to) {
    if (!std::isfinite(value)) {
      debugLog("tween: end value ", value, " on '", target.name(), "' left out");
      continue;
    }
    if (Channel* c = channel(prop))
      c->to = value;  // the last one given wins
    else
      channels_.push_back({prop, 0, value});
  }
}

// The new tween is still Queued: the caller must activate it or put it in another tween's next_,
// or it never starts.
TweenPtr Tween::make(DisplayObject& target, Span span, PropTargets to, Ease ease, TweenOptions opts) {
  auto t = std::make_shared<Tween>(Private{}, target, span, std::move(to), ease, std::move(opts));
  TweenEngine::get().tweens.push_back(t);
  return t;
}

Tween::Channel* Tween::channel(Prop p) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [p](const Channel& c) { return c.prop == p; });
  return it == channels_.end() ? nullptr : &*it;
}

bool Tween::animates(Prop p) const {
  return !finished() && std::any_of(channels_.begin(), channels_.end(), [p](const Channel& c) { return c.prop == p; });
}

double Tween::position() const {
  return span_.inTicks ? static_cast<double>(clock().tickCount()) : clock().nowMs();
}

void Tween::activate(double anchor) {
  if (state_ == State::Ended) {  // killed while it waited in its chain
    handOver(false);
    return;
  }
  if (state_ != State::Queued) return;
  // Counts from the anchor, not from now, so a late frame costs no time: anchor 1000 with a delay
  // of 100 gives 1100, even when called at 1010.
  origin_ = anchor + span_.delay;
  state_ = State::Delayed;
  tryBegin();
}

void Tween::tryBegin() {
  if (!target()) {
    drop();
    return;
  }
  // A tween over time starts when its delay has passed; one counted in
  // ticks starts on the first tick after its delay.
  double now = position();
  // With an origin at tick 10, a tick tween begins at tick 11, so its first update already has 1
  // tick elapsed.
  bool due = span_.inTicks ? now > origin_ : now + kTimeToleranceMs >= origin_;
  if (due) begin();
}

// holdCentre() needs the scale's start value, and adds its x and y before takeOver() so that these
// are taken from other tweens too. The state is set first because takeOver() may end a tween and
// start one chained to it, which must find this one running.
void Tween::begin() {
  for (Channel& c : channels_) c.from = propValue(*target_, c.prop);
  if (aboutCentre_) holdCentre();
  state_ = State::Running;
  TweenEngine::get().takeOver(*this);
}

void Tween::holdCentre() {
  Point centre = target_->localBounds().centre();  // in the target's own coordinates
  holdCentreOn(Prop::ScaleX, Prop::X, centre.x);
  holdCentreOn(Prop::ScaleY, Prop::Y, centre.y);
}

// The centre lies at pos + scale × localCentre; keeping it there while the
// scale goes to its end value means moving pos in step with the scale.
void Tween::holdCentreOn(Prop scale, Prop pos, double localCentre) {
  Channel* s = channel(scale);
  if (!s || channel(pos)) return;
  double from = propValue(*target_, pos);
  double centre = from + s->from * localCentre;
  // With pos 100, scale 0 to 1 and localCentre 50, the centre is 100 and pos goes to 50; halfway,
  // 75 + 0.5 × 50 is still 100. The push may move the channels, so s must not be used after it.
  channels_.push_back({pos, from, centre - s->to * localCentre});
}

void Tween::takeOverFrom(Tween& other) {
  std::erase_if(channels_, [&](const Channel& c) { return other.channel(c.prop) != nullptr; });
  if (channels_.empty()) drop();
}

void Tween::update() {
  if (!target()) {
    drop();
    return;
  }
  double elapsed = position() - origin_;
  // A duration of 0 counts as ended here, before the division by the length below.
  bool atEnd = span_.inTicks ? elapsed >= span_.length : elapsed + kTimeToleranceMs >= span_.length;
  if (atEnd) {
    for (const Channel& c : channels_) setPropValue(*target_, c.prop, c.to);
    complete();
    return;
  }
  double p = ease_(elapsed / span_.length);
  // p can pass 1 with an overshooting ease: from 0 to 100, p = 1.354 sets 135.4.
  for (const Channel& c : channels_) setPropValue(*target_, c.prop, c.from + (c.to - c.from) * p);
}

// Holds a reference to itself, since a callback may release the last other one. Chained tweens are
// activated before onComplete runs, and the function is moved out so that it runs once. The event
// is sent even when the completion owner has gone.
void Tween::complete() {
  std::shared_ptr<const Object> keep = weak_from_this().lock();
  state_ = State::Completed;
  handOver(true);
  if (onComplete_ && completionGuard_.alive()) {
    auto fn = std::move(onComplete_);
    fn();
  }
  Event e;
  e.type = EventType::TweenComplete;
  dispatchEvent(e);
}

// The state changes before the hand-over, so a nested kill() or drop() returns at once.
void Tween::drop() {
  if (finished()) return;
  state_ = State::Ended;
  handOver(false);
}

void Tween::kill() {
  if (finished()) return;
  if (state_ == State::Queued) {
    // Its chain reaches it later and passes on at that point.
    state_ = State::Ended;
    return;
  }
  drop();
}

// Starts the tweens chained after this one. A completed tween hands over its
// exact end; otherwise (or across units) the chain goes on from now.
void Tween::handOver(bool completed) {
  // Taking the list out first means a second hand-over finds nothing to start again.
  auto next = std::move(next_);
  next_.clear();
  for (auto& n : next) {
    bool sameUnit = n->span_.inTicks == span_.inTicks;
    // A tween with origin 1000 and length 250 passes on 1250 even if the frame came at 1260, so
    // the next one is already 10 ms in. Milliseconds mean nothing as a tick count, hence the unit
    // check.
    n->activate(completed && sameUnit ? origin_ + span_.length : n->position());
  }
}

TweenPtr Tween::then(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts) {
  // Must come before opts is moved into make().
  Span span = secondsSpan(seconds, opts);
  TweenPtr n = make(target, span, std::move(to), ease, std::move(opts));
  if (finished())
    n->activate(n->position());
  else
    next_.push_back(n);
  return n;
}

TweenPtr tweenTo(DisplayObject& target, double seconds, PropTargets to, Ease ease, TweenOptions opts) {
  Tween::Span span = secondsSpan(seconds, opts);
  TweenPtr t = Tween::make(target, span, std::move(to), ease, std::move(opts));
  t->activate(clock().nowMs());
  return t;
}

TweenPtr colourTweenTicks(DisplayObject& target, int ticks, ColourOffset to, int delayTicks) {
  // Called at tick 10 with 4 ticks and a delay of 2, the origin is 12: tick 13 shows a quarter of
  // the way and tick 16 the end.
  Tween::Span span{true, static_cast<double>(std::max(delayTicks, 0)), static_cast<double>(std::max(ticks, 1))};
  PropTargets props{{Prop::RedOffset, to.r}, {Prop::GreenOffset, to.g}, {Prop::BlueOffset, to.b}};
  TweenPtr t = Tween::make(target, span, std::move(props), ease::linear, {});
  t->activate(static_cast<double>(clock().tickCount()));
  return t;
}

void killTweensOf(const DisplayObject& target) {
  TweenEngine::get().killIf([&](const Tween& t) { return t.target_ == &target; });
}

void killTweensWithin(const DisplayObject& root) {
  TweenEngine::get().killIf([&](const Tween& t) {
    // A destroyed target gives null here; its tween is left for tryBegin() or update() to drop.
    const DisplayObject* target = t.target();
    return target && root.contains(*target);
  });
}

void endTweensOwnedBy(const OwnerSet& owners) {
  TweenEngine::get().killIf([&](const Tween& t) {
    return owners.count(t.targetLife_) > 0 || owners.count(t.completionOwner_) > 0;
  });
}

// A target whose only tween is still queued in a chain gives false, though pendingTweenCount()
// counts that tween.
bool isTweening(const DisplayObject& target) {
  const auto& all = TweenEngine::get().tweens;
  return std::any_of(all.begin(), all.end(), [&](const TweenPtr& t) {
    return t->target() == &target && (t->state() == Tween::State::Delayed || t->state() == Tween::State::Running);
  });
}

std::size_t pendingTweenCount() {
  const auto& all = TweenEngine::get().tweens;
  // Finished tweens stay in the list until the end of a step, so they are filtered out here.
  auto open = std::count_if(all.begin(), all.end(), [](const TweenPtr& t) { return !t->finished(); });
  return static_cast<std::size_t>(open);
}

void stepTweens() { TweenEngine::get().step(); }

void resetTweens() { TweenEngine::get().reset(); }

}  // namespace platform
