/*
 * Keeps listeners in one list and runs those of an event's type in the order they were attached.
 * While a dispatch runs, removal only marks an entry; the list is compacted once the dispatch
 * depth is back at 0. Listeners whose tracked owner has gone are passed over and swept out later.
 * A ListenerHandle refers to its listener by type and id, and reaches the dispatcher only while
 * that is alive.
 */
#include "platform/events/event.h"

#include <algorithm>
#include <utility>

#include "platform/system/nesting.h"

namespace platform {

// The switch has no default, so a compiler can warn about a type without a name; a value outside
// the enum ends at "unknown".
std::string eventTypeName(EventType t) {
  switch (t) {
    case EventType::Tap: return "tap";
    case EventType::Click: return "click";
    case EventType::PointerDown: return "pointerDown";
    case EventType::PointerMove: return "pointerMove";
    case EventType::PointerUp: return "pointerUp";
    case EventType::FrameTick: return "frameTick";
    case EventType::TimerTick: return "timerTick";
    case EventType::TimerComplete: return "timerComplete";
    case EventType::SoundComplete: return "soundComplete";
    case EventType::KeyDown: return "keyDown";
    case EventType::Activate: return "activate";
    case EventType::Deactivate: return "deactivate";
    case EventType::TweenComplete: return "tweenComplete";
    case EventType::Change: return "change";
    case EventType::ItemClick: return "itemClick";
  }
  return "unknown";
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventType type, const ListenerId& id,
                                  std::weak_ptr<const void> life, const Object* keeper,
                                  std::function<void(Event&)> call) {
  auto l = std::make_shared<Listener>();
  l->type = type;
  l->id = id;
  // Recorded now because an empty token also reads as expired: without this flag, free functions
  // and lambdas without an owner would look like listeners whose owner had gone.
  l->lifeTracked = !life.expired();
  l->life = std::move(life);
  l->keeper = keeper;
  l->call = std::move(call);
  l->serial = nextSerial_++;
  sweepDue_ = true;  // listeners of owners gone meanwhile, whatever their type
  dropRemoved();
  // Appending can move the slots while a dispatch is running. dispatchHere therefore goes by index
  // and keeps a reference to the Listener behind the pointer, not to its slot.
  listeners_.push_back({type, std::move(l)});
  listenerAdded(type);
}

void EventDispatcher::removeListener(EventType type, const ListenerId& id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return l.type == type && !l->removed && l->id == id;
  });
  if (it == listeners_.end()) return;
  (*it)->removed = true;
  // The mark comes first so that a running dispatch skips this listener even though its entry has
  // to stay for now.
  takeOutMarked();
}

bool EventDispatcher::hasListener(EventType type, const ListenerId& id) const {
  // An entry whose owner has gone counts as absent, even before a sweep takes it out.
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return l.type == type && !l->removed && l->id == id &&
           !(l->lifeTracked && l->life.expired());
  });
}

namespace {
struct FreeFunctionOwner {};
}  // namespace

void EventDispatcher::addEventListener(EventType type, void (*fn)(Event&)) {
  // A null owner of a private type stands in for the object that a free function lacks, so adding
  // and removing build the same id from the function alone.
  ListenerId id = makeListenerId(static_cast<const FreeFunctionOwner*>(nullptr), fn);
  // The same function attached twice for a type runs once per event.
  if (hasListener(type, id)) return;
  addListener(type, id, {}, nullptr, [fn](Event& e) { fn(e); });
}

void EventDispatcher::removeEventListener(EventType type, void (*fn)(Event&)) {
  removeListener(type, makeListenerId(static_cast<const FreeFunctionOwner*>(nullptr), fn));
}

bool EventDispatcher::hasAnyListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return l.type == type && !l->removed && !(l->lifeTracked && l->life.expired());
  });
}

void EventDispatcher::dispatchHere(Event& e) {
  // Kept alive while its listeners run (and with it the listeners that it
  // owns itself), from the first listener that runs on.
  std::shared_ptr<const Object> self;
  bool anyRan = false;
  // Listeners attached during dispatch wait for the next event: they come
  // after `attached`, and nothing leaves the list while a dispatch runs.
  const std::size_t attached = listeners_.size();
  {
    NestingGuard running(dispatchDepth_);
    for (std::size_t i = 0; i < attached; ++i) {
      if (listeners_[i].type != e.type) continue;
      const Listener& l = *listeners_[i].listener;
      if (l.removed) continue;
      if (l.lifeTracked && l.life.expired()) {
        sweepDue_ = true;
        continue;
      }
      // Locked once, at the first listener. An object that no shared_ptr owns gives null here, and
      // its dispatch goes on without this hold.
      if (!anyRan) self = weak_from_this().lock();
      anyRan = true;
      std::shared_ptr<const Object> keep;
      // Holds the owner through the call, so a listener that drops the last other reference to it
      // does not destroy it halfway. The expiry test above has to come first, since keeper is a
      // raw pointer.
      if (l.keeper && l.keeper != this) keep = l.keeper->weak_from_this().lock();
      l.call(e);  // stays in the list while it runs, even when removed
    }
  }
  // Outside the guard's scope, so the depth has already dropped; in a nested dispatch this does
  // nothing and the outermost one sweeps. `self` is still held here, which keeps the list valid.
  dropRemoved();
}

// Erases marked entries only and does not look at owners' lives; dropRemoved does both, but only
// when a sweep is due.
void EventDispatcher::takeOutMarked() {
  if (dispatchDepth_ > 0) {
    sweepDue_ = true;
    return;
  }
  std::erase_if(listeners_, [](const Slot& l) { return l->removed; });
}

void EventDispatcher::dropRemoved() {
  if (dispatchDepth_ > 0 || !sweepDue_) return;
  sweepDue_ = false;
  std::erase_if(listeners_, [](const auto& l) { return l->removed || (l->lifeTracked && l->life.expired()); });
}

void EventDispatcher::dispatchEvent(Event& e) {
  // A source that is already set stays, so an event passed on to another dispatcher keeps its
  // first one.
  if (!e.source) e.source = this;
  dispatchHere(e);
}

bool EventDispatcher::hasAnyListener() const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [](const auto& l) { return !l->removed && !(l->lifeTracked && l->life.expired()); });
}

namespace {
struct LambdaListener {};

// A lambda has no identity of its own: each one attached gets a new one.
ListenerId freshLambdaId(const void* owner) {
  // Shared by all dispatchers, so two lambdas of the same owner still get different ids and can be
  // removed separately.
  static std::uint64_t next = 1;
  const std::uint64_t serial = next++;
  ListenerId id;
  id.owner = owner;
  id.ownerType = typeid(LambdaListener);
  static_assert(sizeof(serial) <= sizeof(id.fn));
  std::memcpy(id.fn, &serial, sizeof(serial));
  id.fnSize = sizeof(serial);
  return id;
}

bool ownedBy(const OwnerSet& owners, bool lifeTracked, const std::weak_ptr<const void>& life) {
  // Untracked listeners match no owner set, so removal by owner leaves them attached.
  return lifeTracked && owners.count(life) > 0;
}
}  // namespace

ListenerHandle EventDispatcher::listen(EventType type, std::function<void(Event&)> fn) {
  return listenAs(type, freshLambdaId(nullptr), {}, nullptr, std::move(fn));
}

ListenerHandle EventDispatcher::listen(EventType type, const Object& owner, std::function<void(Event&)> fn) {
  return listenAs(type, freshLambdaId(&owner), owner.life(), &owner, std::move(fn));
}

ListenerHandle EventDispatcher::listenAs(EventType type, const ListenerId& id, std::weak_ptr<const void> life,
                                         const Object* keeper, std::function<void(Event&)> fn) {
  // An empty function would throw when called, so nothing is attached and the handle returned is
  // inactive.
  if (!fn) return {};
  addListener(type, id, std::move(life), keeper, std::move(fn));
  return ListenerHandle(*this, type, id);
}

template <class Pred>
std::size_t EventDispatcher::removeListenersIf(Pred pred) {
  std::size_t count = 0;
  for (const auto& l : listeners_) {
    if (l->removed || !pred(*l.listener)) continue;
    // Only marked inside the loop, since erasing here would upset the iteration; entries marked
    // earlier are not counted again.
    l->removed = true;
    ++count;
  }
  if (count > 0) takeOutMarked();
  return count;
}

std::size_t EventDispatcher::removeListenersOwnedBy(const OwnerSet& owners) {
  return removeListenersIf([&](const Listener& l) { return ownedBy(owners, l.lifeTracked, l.life); });
}

std::size_t EventDispatcher::removeListenersOwnedBy(const OwnerSet& owners, EventType type) {
  return removeListenersIf(
      [&](const Listener& l) { return l.type == type && ownedBy(owners, l.lifeTracked, l.life); });
}

void EventDispatcher::removeListenersOfType(EventType type) {
  removeListenersIf([type](const Listener& l) { return l.type == type; });
}

// --- handles ---------------------------------------------------------------------

ListenerHandle::ListenerHandle(EventDispatcher& dispatcher, EventType type, const ListenerId& id)
    : dispatcher_(&dispatcher), dispatcherLife_(dispatcher.life()), type_(type), id_(id) {}

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : dispatcher_(std::exchange(other.dispatcher_, nullptr)),
      dispatcherLife_(std::move(other.dispatcherLife_)),
      type_(other.type_),
      id_(other.id_) {}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this != &other) {
    // Detaches the listener held so far before taking over the other. The self-assignment test
    // above keeps `h = std::move(h)` from detaching its own listener.
    reset();
    dispatcher_ = std::exchange(other.dispatcher_, nullptr);
    dispatcherLife_ = std::move(other.dispatcherLife_);
    type_ = other.type_;
    id_ = other.id_;
  }
  return *this;
}

void ListenerHandle::reset() {
  // The life test must come before the call, as the dispatcher may be gone. A listener that was
  // already removed does no harm: removeListener finds no match and returns.
  if (dispatcher_ && !dispatcherLife_.expired()) dispatcher_->removeListener(type_, id_);
  dispatcher_ = nullptr;
  dispatcherLife_.reset();
}

bool ListenerHandle::active() const {
  return dispatcher_ && !dispatcherLife_.expired() && dispatcher_->hasListener(type_, id_);
}

void EventDispatcher::removeAllListeners() {
  // During a dispatch these marks alone silence the listeners that have not run yet; the entries
  // go once the outermost dispatch ends.
  for (auto& l : listeners_) l->removed = true;
  takeOutMarked();
}

}  // namespace platform
