/*
 * Checks the order and lifetime rules of event listeners: who runs, in which order, and what
 * happens when listeners or their owners go away, even in the middle of a dispatch. Handlers
 * append short texts to a journal, and each test compares the whole journal, so a missing, extra
 * or misplaced call shows up at once. Some events are dispatched straight at an object, others are
 * broadcast as frame ticks that do not follow the tree. The objects are held by shared pointers
 * because dropping the last one is how several tests end a listener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

// A display object whose two handlers write into a shared journal.
struct Recorder : DisplayObject {
  // The journal is borrowed, not owned, so it has to outlive the recorders; the tests declare it
  // first for that reason.
  explicit Recorder(std::string n, std::vector<std::string>* log) : DisplayObject(std::move(n)), log_(log) {}
  // Writes owner, handler, current target and target, as in "mid.first@mid<leaf": mid is handling
  // an event that was aimed at leaf.
  void first(Event& e) { log_->push_back(name() + ".first@" + e.currentTarget->name() + "<" + e.target->name()); }
  void second(Event& e) { log_->push_back(name() + ".second@" + e.currentTarget->name()); }
  void detachSecond(Event&) {
    log_->push_back(name() + ".detach");
    removeEventListener(EventType::Tap, this, &Recorder::second);
  }
  Rect contentRect() const override { return {0, 0, 100, 100}; }
  std::vector<std::string>* log_;
};

Event tapEvent() {
  Event e;
  e.type = EventType::Tap;
  // Set by hand, since the event is built here and not by the stage; without it the climb to the
  // parents could not be tested.
  e.bubbles = true;
  return e;
}

}  // namespace

TEST(Events, ListenersRunInAttachOrderAndAttachingTwiceChangesNothing) {
  std::vector<std::string> log;
  auto a = std::make_shared<Recorder>("a", &log);
  a->addEventListener(EventType::Tap, a.get(), &Recorder::second);
  a->addEventListener(EventType::Tap, a.get(), &Recorder::first);
  // The repeated attachment neither adds a call nor moves the listener, so second keeps its place
  // ahead of first.
  a->addEventListener(EventType::Tap, a.get(), &Recorder::second);
  Event e = tapEvent();
  a->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"a.second@a", "a.first@a<a"}));
}

TEST(Events, ReattachedListenerRunsAfterThoseAttachedMeanwhile) {
  std::vector<std::string> log;
  auto a = std::make_shared<Recorder>("a", &log);
  a->addEventListener(EventType::Tap, a.get(), &Recorder::first);
  a->addEventListener(EventType::Tap, a.get(), &Recorder::second);
  a->removeEventListener(EventType::Tap, a.get(), &Recorder::first);
  // Unlike a repeated attachment, detaching gives up the place, and the listener joins again at
  // the end.
  a->addEventListener(EventType::Tap, a.get(), &Recorder::first);
  Event e = tapEvent();
  a->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"a.second@a", "a.first@a<a"}));
}

TEST(Events, ListenerRemovedDuringDispatchDoesNotRun) {
  std::vector<std::string> log;
  auto a = std::make_shared<Recorder>("a", &log);
  // Attached ahead of the listener it removes, so the removal happens while that one is still
  // waiting for its turn.
  a->addEventListener(EventType::Tap, a.get(), &Recorder::detachSecond);
  a->addEventListener(EventType::Tap, a.get(), &Recorder::second);
  Event e = tapEvent();
  a->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"a.detach"}));
}

// Changes made while listeners run: a listener that detaches and attaches
// again, one attached meanwhile and a nested dispatch all keep the rules
// (attached during a dispatch: next event; removed: does not run).
TEST(Events, ListenersChangedDuringDispatchRunFromTheNextEventOn) {
  struct Juggler : DisplayObject {
    std::vector<std::string> log;
    int depth = 0;
    // After this handler the order is nest, last, reattach, late. The outer dispatch skips the two
    // new entries, and attaching late again in the nested dispatch changes nothing.
    void reattach(Event&) {
      log.push_back("reattach");
      removeEventListener(EventType::Tap, this, &Juggler::reattach);
      addEventListener(EventType::Tap, this, &Juggler::reattach);
      addEventListener(EventType::Tap, this, &Juggler::late);
    }
    void nest(Event& e) {
      log.push_back("nest" + std::to_string(depth));
      // The depth is never counted back down, so just the first call starts a nested dispatch;
      // without this check the handler would call itself without end.
      if (depth++ > 0) return;
      removeEventListener(EventType::Tap, this, &Juggler::last);
      dispatchHere(e);
    }
    void last(Event&) { log.push_back("last"); }
    void late(Event&) { log.push_back("late"); }
  };
  auto j = std::make_shared<Juggler>();
  for (auto fn : {&Juggler::reattach, &Juggler::nest, &Juggler::last}) j->addEventListener(EventType::Tap, j.get(), fn);
  Event e = tapEvent();
  j->dispatchHere(e);
  // The nested dispatch starts after the re-attachment, so it runs the new
  // listeners; the outer one does not, and `last` was removed before its turn.
  EXPECT_EQ(j->log, (std::vector<std::string>{"reattach", "nest0", "nest1", "reattach", "late"}));
  // The nested dispatch moved reattach behind late, which leaves nest, late, reattach for the next
  // event. The depth stands at 2 by now, hence "nest2".
  j->log.clear();
  j->dispatchHere(e);
  EXPECT_EQ(j->log, (std::vector<std::string>{"nest2", "late", "reattach"}));
}

TEST(Events, BubblesFromDeepestWithTargetAndCurrentTarget) {
  std::vector<std::string> log;
  auto root = std::make_shared<Recorder>("root", &log);
  auto mid = std::make_shared<Recorder>("mid", &log);
  auto leaf = std::make_shared<Recorder>("leaf", &log);
  root->addChild(mid);
  mid->addChild(leaf);
  for (auto* r : {root.get(), mid.get(), leaf.get()}) r->addEventListener(EventType::Tap, r, &Recorder::first);
  Event e = tapEvent();
  // Sent to the leaf alone: the parents hear of it through bubbling, with the target still the
  // leaf while the current target changes at each step.
  leaf->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf.first@leaf<leaf", "mid.first@mid<leaf", "root.first@root<leaf"}));
}

TEST(Events, ListenerOfDestroyedOwnerNeverRuns) {
  std::vector<std::string> log;
  auto target = std::make_shared<Recorder>("target", &log);
  auto owner = std::make_shared<Recorder>("owner", &log);
  target->addEventListener(EventType::Tap, owner.get(), &Recorder::second);
  // The target does not keep the owner alive, so this destroys it, and the listener left on the
  // target must not call into it.
  owner.reset();
  Event e = tapEvent();
  target->dispatchEvent(e);
  EXPECT_TRUE(log.empty());
}

TEST(Events, ListenerMayDropTheLastReferenceToItsOwnObject) {
  struct SelfRemover : DisplayObject {
    // The flag is written after the object has left its parent, so the dispatch has to keep the
    // object alive until the handler returns.
    void onTap(Event&) { removeFromParent(); ran = true; }
    bool ran = false;
  };
  auto parent = std::make_shared<DisplayObject>("parent");
  auto screen = std::make_shared<SelfRemover>();
  SelfRemover* raw = screen.get();
  screen->addEventListener(EventType::Tap, raw, &SelfRemover::onTap);
  // The local pointer is moved into the tree, which leaves the parent as the sole holder; the raw
  // pointer is for use while the object lives.
  parent->addChild(std::move(screen));
  std::weak_ptr<const void> life = raw->life();
  Event e = tapEvent();
  raw->dispatchEvent(e);  // the handler runs to the end on a live object
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(parent->numChildren(), 0);
}

TEST(Events, FrameTickReachesObjectsOutsideTheTreeAndStopsWithTheirOwner) {
  std::vector<std::string> log;
  auto inTree = std::make_shared<Recorder>("inTree", &log);
  auto loose = std::make_shared<Recorder>("loose", &log);
  stage().addChild(inTree);
  inTree->addEventListener(EventType::FrameTick, inTree.get(), &Recorder::second);
  loose->addEventListener(EventType::FrameTick, loose.get(), &Recorder::second);
  // The loose recorder has no parent and still gets the tick, because having a tick listener is
  // what counts and not a place on the stage.
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(log, (std::vector<std::string>{"inTree.second@inTree", "loose.second@loose"}));
  log.clear();
  loose.reset();
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(log, (std::vector<std::string>{"inTree.second@inTree"}));
  // No fixture cleans up here, so the test itself takes its recorder off the shared stage before
  // the journal it writes to is gone.
  resetStage();
}
