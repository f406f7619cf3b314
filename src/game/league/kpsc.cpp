/*
 * Shows the collection as three cards and moves them by setting their places frame by frame. A tap
 * changes dqint at once and jumps to the first frame of a slide; the frame scripts then move the
 * old pictures, and the slide's last frame jumps back to the resting frame, which shows the new
 * row. The entries come from IndexState::kpscarr and wrap around through entry.
 */
#include "game/league/kpsc.h"

#include <string>

#include "game/allmc/picture_frames.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_table.h"

namespace game {

using platform::EventType;

namespace {
constexpr const char* kCountText = "张英雄卡牌.";
constexpr double kOffRowShift = 110;   // how far a leaving card travels past the side place
constexpr double kOffRowScale = 0.8;
}  // namespace

kpsc::kpsc() : allmc::LibraryClip("kpsc"), Music(velk::kHeroCount, "album") {
  requireClips({"Coina", "Coinb", "Coinc", "quit"});
  requireTexts({"numtext"});
  for (int position = 0; position < 3; ++position) {
    platform::Clip& coin = card(position);
    for (const char* mark : {"sel", "seld", "hx", "wd", "yigou"}) coin.child(mark).setVisible(false);
    coin.setMouseChildren(false);
    // The places are read from the art before anything moves a card; every slide and the resting
    // row are computed from them.
    resting_[position] = {coin.x(), coin.y(), coin.scaleX(), 1};
  }
  offLeft_ = {resting_[0].x - kOffRowShift, resting_[0].y, kOffRowScale, 0};
  offRight_ = {resting_[2].x + kOffRowShift, resting_[2].y, kOffRowScale, 0};

  child("quit").addEventListener(EventType::Tap, this, &kpsc::quitfun);
  textPart("numtext").setText(std::to_string(IndexState::kpscarr.size()) + kCountText);
  // With a single entry this lies past the end, but entry wraps it and all three cards show the
  // same hero.
  dqint = 1;
  showRow(0);
  addFrameScript(kRestFrame, [this] { restFrame(); });
  for (int frame = kLeftSlideFirst; frame < kLeftSlideLast; ++frame)
    addFrameScript(frame, [this, frame] { slideFrame(frame); });
  // The card that slid into the middle and the middle card at rest show the same entry, so the
  // jump back is not seen as a change.
  addFrameScript(kLeftSlideLast, [this] { gotoAndStop(kRestFrame); });
  // leftfun has already lowered dqint, so the old row now starts at dqint itself: from current
  // entry 3 it becomes 2, and the cards show entries 2, 3 and 4 before they move.
  addFrameScript(kRightSlideFirst, [this] {
    showRow(dqint);  // the row as it stood before the tap
    slideFrame(kRightSlideFirst);
  });
  for (int frame = kRightSlideFirst + 1; frame < kRightSlideLast; ++frame)
    addFrameScript(frame, [this, frame] { slideFrame(frame); });
  addFrameScript(kRightSlideLast, [this] { gotoAndStop(kRestFrame); });
  restFrame();
}

int kpsc::size() const { return static_cast<int>(IndexState::kpscarr.size()); }

int kpsc::entry(int p) const {
  const int n = size();
  if (n == 0) return 0;
  // The remainder of a negative number is negative in C++, hence the added n: with 5 entries, p =
  // -1 gives -1 + 5 = 4, the last one, and p = 5 gives 0.
  return IndexState::kpscarr[static_cast<std::size_t>(((p % n) + n) % n)];
}

platform::Clip& kpsc::card(int position) const {
  static constexpr const char* kNames[3] = {"Coina", "Coinb", "Coinc"};
  return clipPart(kNames[position]);
}

void kpsc::showRow(int first) {
  const bool any = size() > 0;
  for (int position = 0; position < 3; ++position) {
    platform::Clip& coin = card(position);
    // An empty collection hides the cards, which also leaves no picture frame to choose.
    coin.setVisible(any);
    if (any) coin.gotoAndStop(allmc::heroFrame(entry(first + position)));
  }
}

void kpsc::place(int position, const Place& where) {
  platform::Clip& coin = card(position);
  coin.setPosition(where.x, where.y);
  coin.setScale(where.scale);
  coin.setAlpha(where.alpha);
}

kpsc::Place kpsc::between(const Place& from, const Place& to, double t) {
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return {mix(from.x, to.x), mix(from.y, to.y), mix(from.scale, to.scale), mix(from.alpha, to.alpha)};
}

void kpsc::restFrame() {
  stop();
  showRow(dqint - 1);
  for (int position = 0; position < 3; ++position) place(position, resting_[position]);
  Coina().addEventListener(EventType::Tap, this, &kpsc::leftfun);
  Coinc().addEventListener(EventType::Tap, this, &kpsc::rightfun);
}

// The slides' art: each card travels to the next place along the row.
void kpsc::slideFrame(int frame) {
  const bool leftward = frame < kRightSlideFirst;
  // The leftward slide counts from the resting frame, so frame 2 is already 1/14 of the way; the
  // rightward one starts at t = 0 on frame 16. Both stop at 13/14, and the jump to the resting
  // frame makes the last step.
  const int first = leftward ? kLeftSlideFirst - 1 : kRightSlideFirst;
  const int last = leftward ? kLeftSlideLast : kRightSlideLast;
  const double t = static_cast<double>(frame - first) / (last - first);
  if (leftward) {
    place(0, between(resting_[0], offLeft_, t));
    place(1, between(resting_[1], resting_[0], t));
    place(2, between(resting_[2], resting_[1], t));
  } else {
    place(0, between(resting_[0], resting_[1], t));
    place(1, between(resting_[1], resting_[2], t));
    place(2, between(resting_[2], offRight_, t));
  }
}

void kpsc::rightfun(platform::Event&) {
  const int n = size();
  if (n == 0) return;
  dqint = (dqint + 1) % n;
  const int tapped = Coinc().currentFrame();
  gotoAndPlay(kLeftSlideFirst);
  Music.play(tapped);
}

void kpsc::leftfun(platform::Event&) {
  const int n = size();
  if (n == 0) return;
  dqint = (dqint - 1 + n) % n;
  // Read before the jump, because the slide's first frame puts other pictures on the cards when a
  // slide was already under way.
  const int tapped = Coina().currentFrame();
  gotoAndPlay(kRightSlideFirst);
  Music.play(tapped);
}


void kpsc::quitfun(platform::Event&) { removeFromParent(); }

}  // namespace game
