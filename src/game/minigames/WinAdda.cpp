/*
 * Opens message boxes with one to three buttons and judges the button pressed. WinUP writes the
 * message, stores the right answer in the static zqpd for a real choice and lays out the bar. A
 * button handler then puts its own answer value in the static qdnext and calls a close method,
 * which compares the two, zeroes them and takes the box off its parent. Both values are shared by
 * all boxes of a class, so a second question opened before the first is closed replaces the first
 * one's right answer.
 */
#include "game/minigames/WinAdda.h"

#include <algorithm>
#include <array>

#include "game/shell/index_state.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/system/log.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;

int WinAdda::qdnext = 0;
int WinAdda::zqpd = 0;
int WinAdd::qdnext = 0;
int WinAdd::zqpd = 0;

namespace {

constexpr double kFlyInSeconds = 1.0;
constexpr platform::Point kFlyInFrom{1000, 1000};

// Left edges of the buttons on the bar, by layout.
constexpr std::array<std::array<double, 3>, 3> kButtonX{{{180, 0, 0}, {90, 270, 0}, {20, 180, 340}}};

std::string buttonName(int layout, int slot) { return layout == 1 ? "clo" : "sel" + std::to_string(slot); }

platform::TextField& label(platform::Clip& bar, int slot) {
  return bar.childAs<platform::TextField>("text" + std::to_string(slot));
}

void writeLabels(platform::Clip& bar, int layout, const std::array<const Label*, 3>& labels) {
  for (int slot = 1; slot <= layout; ++slot) {
    const Label& text = *labels[static_cast<std::size_t>(slot - 1)];
    // A label that was not given empties its field, so text already in the clip does not show
    // through.
    label(bar, slot).setText(text.value_or(""));
  }
}

// Judging a close: a right answer only means something on a three-button box.
bool judged(int tapped, int right) {
  // The result is logged here; only WinAdda::pd3gefun also uses the return value.
  bool correct = tapped == right;
  platform::debugLog(correct ? "回答正确" : "回答错误");
  return correct;
}

}  // namespace

void showBarLayout(platform::Clip& bar, int layout) {
  // The layout serves both as the bar's frame and, less one, as the row of kButtonX, so a value
  // outside 1 to 3 would read past the table.
  layout = std::clamp(layout, 1, 3);
  bar.gotoAndStop(layout);
  // Every button is hidden first because the same bar may have shown another layout; the loop
  // below brings back just the ones in use.
  for (const char* name : {"clo", "sel1", "sel2", "sel3"}) bar.child(name).setVisible(false);
  for (int slot = 1; slot <= 3; ++slot) {
    auto& text = label(bar, slot);
    text.setMouseEnabled(false);
    text.setVisible(slot <= layout);
    if (slot > layout) continue;
    // Layout 2, slot 2 reads row 1, column 1: x = 270. The zeros that pad the shorter rows are
    // never read, since slots above the layout were skipped.
    double x = kButtonX[static_cast<std::size_t>(layout - 1)][static_cast<std::size_t>(slot - 1)];
    auto& button = bar.child(buttonName(layout, slot));
    button.setVisible(true);
    button.setX(x);
    text.setX(x);
  }
}

void RegPoint(platform::DisplayObject& obj, platform::Point point) {
  // The new position must be worked out before anything moves. For an unscaled object at (100,
  // 100) and the point (50, 20), the object goes to (150, 120) and a child at (0, 0) goes to (-50,
  // -20), which still shows at (100, 100).
  platform::Point inParent = obj.localTransform().apply(point);
  for (const auto& c : obj.children()) c->setPosition(c->x() - point.x, c->y() - point.y);
  obj.setPosition(inParent.x, inParent.y);
}

// --- WinAdda ----------------------------------------------------------------

WinAdda::WinAdda() : allmc::LibraryClip("WinAdda") {
  textPart("smwz");
  auto& bar = an();
  // All four listeners stay attached for the life of the box; a layout only hides buttons, so the
  // handlers work out the answer value from the layout.
  bar.child("clo").addEventListener(EventType::Tap, this, &WinAdda::clotap);
  bar.child("sel1").addEventListener(EventType::Tap, this, &WinAdda::sel1tap);
  bar.child("sel2").addEventListener(EventType::Tap, this, &WinAdda::sel2tap);
  bar.child("sel3").addEventListener(EventType::Tap, this, &WinAdda::sel3tap);
  showBarLayout(bar, 1);
}

void WinAdda::WinUP(WinAdda& dis, int num, const std::string& tex, int pdt, Label tex1, Label tex2, Label tex3) {
  dis.setPosition(kFlyInFrom.x, kFlyInFrom.y);
  // The box lands on its parent's origin, so the place where it comes to rest is set by the parent
  // and not by the caller.
  platform::tweenTo(dis, kFlyInSeconds, {{platform::Prop::X, 0}, {platform::Prop::Y, 0}}, platform::ease::elasticInOut, {});
  dis.textPart("smwz").setText(tex);
  dis.layout_ = std::clamp(num, 1, 3);
  // A one-button box has nothing to judge, so its pdt is ignored and zqpd stays as it was.
  if (dis.layout_ > 1) zqpd = pdt;
  showBarLayout(dis.an(), dis.layout_);
  writeLabels(dis.an(), dis.layout_, {&tex1, &tex2, &tex3});
}

void WinAdda::clotap(platform::Event&) {
  if (layout_ != 1) return;
  qdnext = 0;
  pdclofun();
}

void WinAdda::sel1tap(platform::Event&) {
  // With three buttons the values fall from left to right, 2, 1, 0; with two they are 1, 0. If pdt
  // was 2, sel1 on a three-button box is the right answer.
  qdnext = layout_ == 3 ? 2 : 1;
  layout_ == 3 ? pd3gefun() : pdclofun();
}

void WinAdda::sel2tap(platform::Event&) {
  qdnext = layout_ == 3 ? 1 : 0;
  layout_ == 3 ? pd3gefun() : pdclofun();
}

void WinAdda::sel3tap(platform::Event&) {
  if (layout_ != 3) return;
  qdnext = 0;
  pd3gefun();
}

void WinAdda::pd3gefun() {
  if (judged(qdnext, zqpd)) {
    ++IndexState::wdtzq;
    platform::debugLog("right answers: ", IndexState::wdtzq);
  }
  // Cleared only after judging, and before the box goes, so the next box starts without an old
  // answer.
  qdnext = zqpd = 0;
  clofun();
}

void WinAdda::pdclofun() {
  judged(qdnext, zqpd);
  qdnext = zqpd = 0;
  // The close is counted before the reset below, so a requested reset wipes this close too and the
  // tally restarts at 0, not 1. After the removal only static state is touched.
  clofun();
  if (IndexState::gameover == 1) {
    IndexState::wdtadd = IndexState::wdtzq = IndexState::wdtdf = IndexState::bian = 0;
    // Moving on from 1 makes one request reset the tallies once; later closes leave them alone.
    IndexState::gameover = 2;
  }
}

void WinAdda::clofun() {
  ++IndexState::wdtadd;
  platform::debugLog("boxes closed: ", IndexState::wdtadd);
  removeFromParent();
}

// --- WinAdd -------------------------------------------------------------------

WinAdd::WinAdd() : allmc::LibraryClip("WinAdd") {
  textPart("smwz");
  auto& bar = an();
  bar.child("clo").addEventListener(EventType::Click, this, &WinAdd::cloclick);
  bar.child("sel1").addEventListener(EventType::Click, this, &WinAdd::sel1click);
  bar.child("sel2").addEventListener(EventType::Click, this, &WinAdd::sel2click);
  bar.child("sel3").addEventListener(EventType::Click, this, &WinAdd::sel3click);
  showBarLayout(bar, 1);
}

void WinAdd::WinUP(WinAdd& dis, int num, const std::string& tex, int pdt, Label tex1, Label tex2, Label tex3) {
  platform::Rect box = dis.localBounds();
  // Half the width and height is the centre as long as the content starts at the clip's own
  // origin.
  RegPoint(dis, {box.w / 2, box.h / 2});
  platform::debugLog("box x ", dis.x());
  platform::debugLog("box width ", box.w * dis.scaleX());
  platform::debugLog("screen width ", platform::Stage::kWidth);
  platform::debugLog("box x ", dis.x());
  dis.textPart("smwz").setText(tex);
  num = std::clamp(num, 1, 3);
  if (num > 1) zqpd = pdt;
  showBarLayout(dis.an(), num);
  if (num == 3) writeLabels(dis.an(), num, {&tex1, &tex2, &tex3});
}

void WinAdd::cloclick(platform::Event&) {
  qdnext = 0;
  pdclofun();
}

void WinAdd::sel1click(platform::Event&) {
  // showBarLayout parks the bar on the frame equal to the layout, so the frame tells three buttons
  // from two. Moving the bar to another frame would change the answer values.
  bool three = an().currentFrame() == 3;
  qdnext = three ? 2 : 1;
  three ? pd3gefun() : pdclofun();
}

void WinAdd::sel2click(platform::Event&) {
  bool three = an().currentFrame() == 3;
  qdnext = three ? 1 : 0;
  three ? pd3gefun() : pdclofun();
}

void WinAdd::sel3click(platform::Event&) {
  qdnext = 0;
  pd3gefun();
}

void WinAdd::pd3gefun() {
  judged(qdnext, zqpd);
  qdnext = zqpd = 0;
  clofun();
}

// Without tallies or a reset, both kinds of close come to the same steps.
void WinAdd::pdclofun() { pd3gefun(); }

void WinAdd::clofun() { removeFromParent(); }

}  // namespace game
