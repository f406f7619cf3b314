/*
 * Moves boxes, cards and panels by setting a start state at once and tweening to the end state
 * with an elastic ease. Boxes and cards grow about their centre, which takes a shifted start
 * position; restingPlace undoes that shift, so a box interrupted while growing can be shown again
 * without drifting. Panels slide along x only, and a skill card combines a growth with a delayed
 * flight.
 */
#include "game/allmc/motions.h"

#include "game/utils/doudong.h"
#include "platform/display/text_field.h"
#include "platform/tween/ease.h"

namespace allmc {

using platform::Prop;

namespace {

// Sets `obj` to `fromScale` with the centre of its bounds at the size
// `toScale` fixed, and answers the growth's end values: the object back at
// `place`, at `toScale`.
platform::PropTargets startGrowth(platform::DisplayObject& obj, platform::Point place, double fromScale,
                                  double toScale) {
  platform::Point centre = obj.localBounds().centre();
  obj.setScale(fromScale);
  // Scaling works from the object's origin, so the position makes up for it. With place.x 50,
  // centre.x 100 and scales 0.5 to 1, x starts at 100 and the centre at 100 + 50 = 150, where it
  // also ends: 50 + 100.
  obj.setPosition(place.x + centre.x * (toScale - fromScale), place.y + centre.y * (toScale - fromScale));
  return {{Prop::X, place.x}, {Prop::Y, place.y}, {Prop::ScaleX, toScale}, {Prop::ScaleY, toScale}};
}

// No text leaves the box's last message in place; an empty string is a text and is written.
void writeMessage(platform::DisplayObject& box, const std::optional<std::string>& text) {
  if (text) box.childAs<platform::TextField>("ggnl").setText(*text);
}

platform::Point placeOf(const platform::DisplayObject& obj) { return {obj.x(), obj.y()}; }

}  // namespace

platform::Point restingPlace(const platform::DisplayObject& box) {
  // While growing, the box keeps x = place.x + centre.x × (1 − scale).
  platform::Point centre = box.localBounds().centre();
  // Continuing with centre.x 100: at scale 0.5 and x 100 this gives back 50. At scale 1 it is the
  // box's own position. It holds only for growth that ends at scale 1.
  return {box.x() - centre.x * (1 - box.scaleX()), box.y() - centre.y * (1 - box.scaleY())};
}

platform::TweenPtr popIn(platform::DisplayObject& owner, platform::DisplayPtr box, std::optional<std::string> text) {
  // The resting place is worked out before startGrowth changes scale and position, so popping in a
  // half-grown box still ends where it belongs.
  platform::PropTargets end = startGrowth(*box, restingPlace(*box), kPopInStartScale, 1);
  writeMessage(*box, text);
  owner.addChild(box);
  return platform::tweenTo(*box, kMotionSeconds, std::move(end), platform::ease::elasticOut);
}

void showAtFullSize(platform::DisplayObject& owner, platform::DisplayPtr box, std::optional<std::string> text) {
  // Must be read before the scale is reset, as it is derived from the current scale and position.
  platform::Point place = restingPlace(*box);
  // A growth still running would otherwise overwrite the scale and position set next.
  platform::killTweensOf(*box);
  box->setScale(1);
  box->setPosition(place.x, place.y);
  writeMessage(*box, text);
  owner.addChild(box);
}

platform::TweenPtr growCard(platform::DisplayObject& card, double fromScale, double toScale, double seconds) {
  // The card's current position is taken as its final one, so it should be at rest; a card still
  // growing would settle at its shifted position.
  platform::PropTargets end = startGrowth(card, placeOf(card), fromScale, toScale);
  return platform::tweenTo(card, seconds, std::move(end), platform::ease::elasticOut);
}

platform::TweenPtr appendCardGrowth(platform::TweenSequence& sequence, platform::DisplayObject& card,
                                    double fromScale, double toScale, double seconds) {
  // The card takes its start scale during this call, not when the sequence reaches its growth.
  platform::PropTargets end = startGrowth(card, placeOf(card), fromScale, toScale);
  return sequence.append(card, seconds, std::move(end), platform::ease::elasticOut);
}

platform::TweenPtr slideIn(platform::DisplayObject& owner, platform::DisplayPtr panel) {
  owner.addChild(panel);
  panel->setPosition(kPanelHiddenX, kPanelY);
  return platform::tweenTo(*panel, kMotionSeconds, {{Prop::X, kPanelShownX}}, platform::ease::elasticOut);
}

platform::TweenPtr slideOut(platform::DisplayObject& panel, SlideOut way) {
  platform::TweenPtr move;
  if (way != SlideOut::RemoveWithoutMotion)
    move = platform::tweenTo(panel, kMotionSeconds, {{Prop::X, kPanelHiddenX}}, platform::ease::elasticOut);
  // Every way but Away takes the panel off its parent at once, even when a motion was just
  // started. RemoveWithoutMotion starts none, so callers must expect an empty result.
  if (way != SlideOut::Away) panel.removeFromParent();
  return move;
}

platform::TweenPtr flySkillCard(platform::DisplayObject& owner, const std::shared_ptr<agjmb>& card,
                                const SkillCast& cast, CasterRow caster, platform::DisplayObject& target,
                                double delaySeconds, std::function<void()> onArrival) {
  card->dress(cast.heroId, cast.slot, cast.text);
  platform::Point place = caster == CasterRow::Bottom ? kBottomCasterPlace : kTopCasterPlace;
  card->setPosition(place.x, place.y);
  card->setScale(kPopInStartScale);
  owner.addChild(card);

  platform::TweenOptions growth;
  growth.aboutCentre = true;
  // Growth starts without the delay, so the card is seen growing in its caster's row before it
  // flies.
  platform::tweenTo(*card, kMotionSeconds, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, platform::ease::elasticOut,
                    growth);

  platform::TweenOptions flight;
  flight.delaySeconds = delaySeconds;
  flight.completionOwner = owner.life();
  // Weak, so the completion stored in the tween does not keep the card alive.
  std::weak_ptr<agjmb> flying = card;
  platform::DisplayObject* landing = &target;
  // The target may be destroyed before the card arrives; the raw pointer is used only while this
  // has not expired.
  std::weak_ptr<const void> landingLife = target.life();
  flight.onComplete = [flying, landing, landingLife, arrive = std::move(onArrival)] {
    if (!landingLife.expired()) doudong::shake(*landing, 4, 8, 64);
    // Runs whether or not the target still exists, and before the card is removed. The lock below
    // comes after it, so a card released by the callback is simply skipped.
    if (arrive) arrive();
    if (auto shown = flying.lock()) shown->removeFromParent();
  };
  // The target's position is read once, now, so a target that moves later is not followed. It is
  // used directly as the card's position, so target and owner's children must share one coordinate
  // space.
  return platform::tweenTo(*card, kMotionSeconds,
                           {{Prop::X, target.x()},
                            {Prop::Y, target.y()},
                            {Prop::ScaleX, kFlightScale},
                            {Prop::ScaleY, kFlightScale},
                            {Prop::Alpha, kFlightAlpha}},
                           platform::ease::elasticOut, std::move(flight));
}

}  // namespace allmc
