/*
 * Grows a wheel in, freezes it on a tap and then takes the spinner off its parent. The constructor
 * starts the growth and wires the taps. After a tap, fun logs the frame the wheel stands on, while
 * ypclick starts the delayed shrink and the timer whose tick brings dela.
 */
#include "game/minigames/yule.h"

#include "platform/system/log.h"
#include "platform/tween/tween.h"

namespace game {

using platform::EventType;
using platform::Prop;

namespace {
constexpr double kShownScale = 5, kHiddenScale = 0.1;
// Cancels the wheel's own scale: 5 × 0.2 = 1 once grown, and 0.1 × 0.2 = 0.02 when hidden.
constexpr double kOwnScale = 1 / kShownScale;
constexpr double kGrowSeconds = 0.5, kShrinkSeconds = 1, kShrinkDelaySeconds = 2;
// Equals the shrink's delay plus its length, 2 s + 1 s, so the wheel has finished shrinking when
// dela removes the spinner. Change the three together.
constexpr double kRemoveAfterMs = 3000;
}  // namespace

yule::yule() : allmc::LibraryClip("yule"), timb_(platform::makeTimer(kRemoveAfterMs)) {
  setScale(kOwnScale);
  ypa().setScale(kHiddenScale);
  platform::TweenOptions aboutCentre;
  aboutCentre.aboutCentre = true;
  platform::tweenTo(ypa(), kGrowSeconds, {{Prop::ScaleX, kShownScale}, {Prop::ScaleY, kShownScale}},
                    platform::ease::elasticOut, aboutCentre);
  addEventListener(EventType::Click, this, &yule::ypclick);
  ypa().addEventListener(EventType::Click, this, &yule::fun);
  timb_->addEventListener(EventType::TimerTick, this, &yule::dela);
}

void yule::fun(platform::Event&) {
  ypa().stop();
  platform::debugLog("spinner: the wheel stopped on frame ", ypa().currentFrame());
}

void yule::ypclick(platform::Event&) {
  timb_->start();
  platform::TweenOptions shrink;
  shrink.aboutCentre = true;
  shrink.delaySeconds = kShrinkDelaySeconds;
  platform::tweenTo(ypa(), kShrinkSeconds, {{Prop::ScaleX, kHiddenScale}, {Prop::ScaleY, kHiddenScale}},
                    platform::ease::elasticOut, shrink);
  ypa().stop();
}

void yule::dela(platform::Event&) {
  removeFromParent();
  timb_->stop();
}

}  // namespace game
