#include "platform/events/event.h"

#include <algorithm>

namespace platform {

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
  }
  return "unknown";
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventType type, const ListenerId& id,
                                  std::weak_ptr<const void> life, const Object* keeper,
                                  std::function<void(Event&)> call) {
  if (hasListener(type, id)) return;
  auto l = std::make_shared<Listener>();
  l->type = type;
  l->id = id;
  l->lifeTracked = !life.expired();
  l->life = std::move(life);
  l->keeper = keeper;
  l->call = std::move(call);
  l->serial = nextSerial_++;
  listeners_.push_back(std::move(l));
  listenerAdded(type);
}

void EventDispatcher::removeListener(EventType type, const ListenerId& id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return !l->removed && l->type == type && l->id == id;
  });
  if (it == listeners_.end()) return;
  (*it)->removed = true;
  listeners_.erase(it);
}

bool EventDispatcher::hasListener(EventType type, const ListenerId& id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return !l->removed && l->type == type && l->id == id &&
           !(l->lifeTracked && l->life.expired());
  });
}

namespace {
struct FreeFunctionOwner {};
}  // namespace

void EventDispatcher::addEventListener(EventType type, void (*fn)(Event&)) {
  ListenerId id = makeListenerId(static_cast<const FreeFunctionOwner*>(nullptr), fn);
  addListener(type, id, {}, nullptr, [fn](Event& e) { fn(e); });
}

void EventDispatcher::removeEventListener(EventType type, void (*fn)(Event&)) {
  removeListener(type, makeListenerId(static_cast<const FreeFunctionOwner*>(nullptr), fn));
}

bool EventDispatcher::hasAnyListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return !l->removed && l->type == type && !(l->lifeTracked && l->life.expired());
  });
}

void EventDispatcher::dispatchHere(Event& e) {
  // Snapshot: listeners attached during dispatch wait for the next event.
  std::vector<std::shared_ptr<Listener>> due;
  for (const auto& l : listeners_)
    if (l->type == e.type) due.push_back(l);
  // Keep this dispatcher alive while its listeners run.
  std::shared_ptr<const Object> self = weak_from_this().lock();
  for (const auto& l : due) {
    if (l->removed) continue;
    if (l->lifeTracked && l->life.expired()) continue;
    std::shared_ptr<const Object> keep;
    if (l->keeper) keep = l->keeper->weak_from_this().lock();
    auto call = l->call;  // the listener may be removed while it runs
    call(e);
  }
  // Drop listeners of owners that are gone.
  std::erase_if(listeners_, [](const auto& l) { return l->lifeTracked && l->life.expired(); });
}

void EventDispatcher::dispatchEvent(Event& e) {
  if (!e.source) e.source = this;
  dispatchHere(e);
}

void EventDispatcher::removeAllListeners() {
  for (auto& l : listeners_) l->removed = true;
  listeners_.clear();
}

}  // namespace platform
