#pragma once
// The motions by which screens show and hide their widgets: the pop-in of a
// box, the growth of placed cards, the slide of the detail panels and the
// flight of the skill card. All of them follow the springy elastic ease-out
// on the frame clock; a motion started on a property that is still moving
// takes over from the earlier one, so the later motion alone decides where
// the widget ends.
//
// Growth keeps the centre of the widget's full-size bounds fixed on screen:
// the position a box or card is given is where it stands at full size, and
// showing it again and again leaves it there.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/allmc/skill_card.h"
#include "platform/display/display_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_sequence.h"

namespace allmc {

inline constexpr double kMotionSeconds = 1.0;
inline constexpr double kPopInStartScale = 0.1;
inline constexpr double kPanelHiddenX = -1571;
inline constexpr double kPanelShownX = -181;
inline constexpr double kPanelY = 25;

// --- boxes ---

// Where a box stands at full size (scale 1), read from where it stands now:
// a box in the middle of a pop-in is on its way back to that place.
platform::Point restingPlace(const platform::DisplayObject& box);

// Pops a box in: scale 0.1, the text (when given) into its `ggnl`, added as
// the owner's topmost child (a box already shown moves to the top and starts
// again), then grows to scale 1 in 1 s. Attaching the box's responses is the
// owner's step. Returns the growth.
platform::TweenPtr popIn(platform::DisplayObject& owner, platform::DisplayPtr box,
                         std::optional<std::string> text = std::nullopt);

// Shows a box at once at full size, with the text (when given), on top of
// the owner's children.
void showAtFullSize(platform::DisplayObject& owner, platform::DisplayPtr box,
                    std::optional<std::string> text = std::nullopt);

// --- cards ---

// Grows a card that stands at its place (its x, y at the target size) from
// `fromScale` to `toScale` over `seconds`. The card is set to the start size
// at once.
platform::TweenPtr growCard(platform::DisplayObject& card, double fromScale, double toScale, double seconds);
// The same growth, played after the growths appended before it; the card
// waits at the start size until its turn.
platform::TweenPtr appendCardGrowth(platform::TweenSequence& sequence, platform::DisplayObject& card,
                                    double fromScale, double toScale, double seconds);

// --- panels ---

// Adds the panel on top of the owner's children at x = −1571, y = 25 and
// moves x to −181 in 1 s. Attaching the panel's responses is the owner's step.
platform::TweenPtr slideIn(platform::DisplayObject& owner, platform::DisplayPtr panel);

enum class SlideOut {
  Away = 1,                 // x back to −1571 in 1 s; the panel stays attached, out of view
  RemoveAtOnce = 2,         // the same move, and the panel is detached in the same step
  RemoveWithoutMotion = 3,  // detached, nothing moves
};
// Closes a panel one of the three ways; answers the move (null for way 3).
platform::TweenPtr slideOut(platform::DisplayObject& panel, SlideOut way);

// --- skill card ---

enum class CasterRow { Bottom, Top };

// What the skill card shows: the caster, the skill slot 1..4 and the
// skill's description.
struct SkillCast {
  int heroId = 1;
  int slot = 1;
  std::string text;
};

inline constexpr platform::Point kBottomCasterPlace{750, 280};
inline constexpr platform::Point kTopCasterPlace{250, 280};
inline constexpr double kFlightScale = 0.3;
inline constexpr double kFlightAlpha = 0.5;

// The common part of a skill card's flight. The card is dressed for the
// cast, placed beside the board ((750, 280) when the bottom row casts,
// (250, 280) when the top row does) at scale 0.1 as the owner's topmost
// child, and grows to scale 1 about its centre in 1 s. After `delaySeconds`
// it moves in 1 s to the target card's position, shrinking to scale 0.3 and
// fading to alpha 0.5. On arrival the target card gets the landing shake,
// `onArrival` runs (the battle's own landing steps) and the card is taken off
// the screen. Nothing of the arrival runs once the owner is gone. The card's
// alpha is left alone: the battle sets it back to 1 itself. Answers the
// flight (kill the card's tweens to cancel it).
platform::TweenPtr flySkillCard(platform::DisplayObject& owner, const std::shared_ptr<agjmb>& card,
                                const SkillCast& cast, CasterRow caster, platform::DisplayObject& target,
                                double delaySeconds, std::function<void()> onArrival = {});

}  // namespace allmc
