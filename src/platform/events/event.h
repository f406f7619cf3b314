#pragma once
// Typed events and the dispatcher that every display object, timer and sound
// channel is. A listener has an identity, (owner object, member function), so
// attaching the same listener twice changes nothing, and a listener whose
// owner has been destroyed never runs.
#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class DisplayObject;
class EventDispatcher;

enum class EventType {
  Tap,            // a touch tap on an object (single-touch mode)
  Click,          // a click; every tap also dispatches one
  PointerDown,    // press
  PointerMove,    // move while pressed
  PointerUp,      // release
  FrameTick,      // once per display frame, to every registered listener
  TimerTick,      // a timer's delay ran out
  TimerComplete,  // a timer ran its repeat count
  SoundComplete,  // a sound channel finished playing
  KeyDown,        // a key; the back key has keyCode == kBackKey
  Activate,
  Deactivate,
  TweenComplete,
  Change,         // a control's value changed (text typed, list selection)
  ItemClick,      // a tap on a list row, whether it was selected already or not
};

constexpr int kBackKey = 0x01000016;  // the platform's back-key code

std::string eventTypeName(EventType t);

struct Event {
  EventType type = EventType::Tap;
  // The deepest object the event was aimed at, and the object whose listener
  // is running now. Both are null for events that are not display events.
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  EventDispatcher* source = nullptr;  // the dispatcher that raised it
  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;      // in currentTarget's coordinates
  int keyCode = 0;
  bool bubbles = false;
  bool propagationStopped = false;
  void stopPropagation() { propagationStopped = true; }
};

// Anything that can own a listener: the owner's life decides whether the
// listener may still run. The life token exists from construction on, so a
// constructor may attach listeners; while a listener runs its owner is kept
// alive (when it is held by a shared_ptr), so a handler may drop the last
// reference to its own object safely.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;
  std::weak_ptr<const void> life() const { return lifeToken_; }

 private:
  std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);
};

// A set of owners, by their life tokens (the runtime ends what such owners
// have attached, e.g. when their objects leave the stage).
using OwnerSet = std::set<std::weak_ptr<const void>, std::owner_less<std::weak_ptr<const void>>>;

// Identity of a listener: owner address, owner type and the member function's bytes.
struct ListenerId {
  const void* owner = nullptr;
  std::type_index ownerType = typeid(void);
  unsigned char fn[2 * sizeof(void*)] = {};
  std::size_t fnSize = 0;
  bool operator==(const ListenerId& o) const {
    return owner == o.owner && ownerType == o.ownerType && fnSize == o.fnSize &&
           std::memcmp(fn, o.fn, fnSize) == 0;
  }
};

template <class T, class Fn>
ListenerId makeListenerId(const T* owner, Fn fn) {
  static_assert(sizeof(Fn) <= 2 * sizeof(void*), "member function pointer too large");
  ListenerId id;
  id.owner = owner;
  id.ownerType = typeid(T);
  std::memcpy(id.fn, &fn, sizeof(Fn));
  id.fnSize = sizeof(Fn);
  return id;
}

// Ends a listener attached with EventDispatcher::listen when it goes (or at
// reset()). Moving it hands the listener over; a handle whose dispatcher is
// gone does nothing.
class [[nodiscard]] ListenerHandle {
 public:
  ListenerHandle() = default;
  ~ListenerHandle() { reset(); }
  ListenerHandle(ListenerHandle&& other) noexcept;
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;

  // Detaches the listener now; nothing when it is already gone.
  void reset();
  // True while the listener is attached.
  bool active() const;

 private:
  friend class EventDispatcher;
  ListenerHandle(EventDispatcher& dispatcher, EventType type, const ListenerId& id);

  EventDispatcher* dispatcher_ = nullptr;
  std::weak_ptr<const void> dispatcherLife_;
  EventType type_ = EventType::Tap;
  ListenerId id_;
};

class EventDispatcher : public Object {
 public:
  EventDispatcher();
  ~EventDispatcher() override;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Attaches owner->fn for events of `type`. Attaching an attached listener
  // changes nothing; a listener detached and attached again runs after the
  // ones attached meanwhile. The owner must be held by a shared_ptr (an
  // Object) or outlive the dispatcher.
  template <class T>
  void addEventListener(EventType type, T* owner, void (T::*fn)(Event&)) {
    auto id = makeListenerId(owner, fn);
    if (hasListener(type, id)) return;  // before the call wrapper is built: handlers re-attach every frame
    addListener(type, id, ownerLife(owner), keeper(owner), [owner, fn](Event& e) { (owner->*fn)(e); });
  }
  template <class T>
  void removeEventListener(EventType type, T* owner, void (T::*fn)(Event&)) {
    removeListener(type, makeListenerId(owner, fn));
  }
  template <class T>
  bool hasEventListener(EventType type, T* owner, void (T::*fn)(Event&)) const {
    return hasListener(type, makeListenerId(owner, fn));
  }
  // A free function as a listener (static handlers of the game).
  void addEventListener(EventType type, void (*fn)(Event&));
  void removeEventListener(EventType type, void (*fn)(Event&));
  bool hasAnyListener(EventType type) const;
  bool hasAnyListener() const;

  // A function (a lambda) as a listener, attached until the handle goes.
  // Each call attaches a new listener. With an owner, the listener runs only
  // while the owner lives, and counts as the owner's (the runtime ends it
  // with the owner's other listeners when the owner leaves the stage).
  ListenerHandle listen(EventType type, std::function<void(Event&)> fn);
  ListenerHandle listen(EventType type, const Object& owner, std::function<void(Event&)> fn);

  // Detaches every listener whose owner is one of `owners`, of one type or
  // of every type; answers how many went.
  std::size_t removeListenersOwnedBy(const OwnerSet& owners);
  std::size_t removeListenersOwnedBy(const OwnerSet& owners, EventType type);
  // Detaches every listener of one type, whoever owns it.
  void removeListenersOfType(EventType type);

  // Runs the listeners of this dispatcher for e.type, in attachment order.
  // Listeners attached while dispatching wait for the next event; listeners
  // removed while dispatching do not run.
  void dispatchHere(Event& e);
  // Dispatches on this object only (no bubbling). Display objects override
  // to bubble when e.bubbles is set.
  virtual void dispatchEvent(Event& e);

  void removeAllListeners();

 protected:
  // Told after a new listener is attached (display objects register for
  // frame ticks here).
  virtual void listenerAdded(EventType) {}

  // The owner's life token; owners that are not Objects are trusted to
  // outlive the dispatcher.
  template <class T>
  static std::weak_ptr<const void> ownerLife(T* owner) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(owner)->life();
    return {};
  }
  template <class T>
  static const Object* keeper(T* owner) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(owner);
    return nullptr;
  }

 private:
  struct Listener {
    EventType type;
    ListenerId id;
    std::weak_ptr<const void> life;  // expired: the owner is gone
    bool lifeTracked = false;
    const Object* keeper = nullptr;  // locked while the listener runs
    std::function<void(Event&)> call;
    std::uint64_t serial = 0;
    bool removed = false;
  };
  void addListener(EventType type, const ListenerId& id, std::weak_ptr<const void> life,
                   const Object* keeper, std::function<void(Event&)> call);
  void removeListener(EventType type, const ListenerId& id);
  bool hasListener(EventType type, const ListenerId& id) const;
  ListenerHandle listenAs(EventType type, const ListenerId& id, std::weak_ptr<const void> life,
                          const Object* keeper, std::function<void(Event&)> fn);
  template <class Pred>
  std::size_t removeListenersIf(Pred pred);
  // Takes out the listeners marked removed and those of owners that are
  // gone, when some may be there (sweepDue_), unless a dispatch is running:
  // until the outermost one ends the list only grows, so a dispatch walks it
  // in place.
  void dropRemoved();
  // Takes out the listeners just marked removed, or leaves them to
  // dropRemoved() while a dispatch runs.
  void takeOutMarked();
  friend class ListenerHandle;

  // A listener with its event type beside it, so that a dispatch passes over
  // the other types without reaching into their listeners.
  struct Slot {
    EventType type;
    std::shared_ptr<Listener> listener;
    Listener* operator->() const { return listener.get(); }
  };
  std::vector<Slot> listeners_;
  std::uint64_t nextSerial_ = 1;
  int dispatchDepth_ = 0;
  bool sweepDue_ = false;
};

}  // namespace platform
