/*
 * Animates one cup by computing its body's height from the current frame, and reports to the game
 * at the end of each movement. Every frame change ends in pose(), so height and frame stay in
 * step.
 */
#include "game/minigames/cup_clip.h"

#include <algorithm>

#include "game/minigames/xzcbm.h"

namespace game {

namespace {
constexpr double kLiftHeight = 120;

// 0 → 1 over [from, to], eased in and out.
double rise(int frame, int from, int to) {
  double t = std::clamp(static_cast<double>(frame - from) / (to - from), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
}  // namespace

CupClip::CupClip() : allmc::LibraryClip("cupClip") {
  requireClips({"mcBall", "body"});
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kShowEnd, [this] {
    stop();
    if (auto* g = game()) g->xzcb();
  });
  addFrameScript(kLiftEnd, [this] {
    stop();
    auto* g = game();
    // The first cup to end its lift asks for the reveal and clears xcl, so other cups ending later
    // do not ask again.
    if (g && g->xcl == 1) {
      g->cxkyg();
      g->xcl = 0;
    }
  });
}

double CupClip::liftAt(int frame) {
  if (frame >= kShowStart && frame <= kShowEnd)
    return kLiftHeight * (rise(frame, 2, 22) - rise(frame, 78, 100));
  if (frame >= kLiftStart) return kLiftHeight * rise(frame, kLiftStart, 125);
  return 0;
}

// Null when the parent is not the cup game, so callers check it.
xzcbm* CupClip::game() const { return dynamic_cast<xzcbm*>(parent()); }

void CupClip::gotoAndPlay(int frame) {
  platform::Clip::gotoAndPlay(frame);
  pose();
}

void CupClip::gotoAndStop(int frame) {
  platform::Clip::gotoAndStop(frame);
  pose();
}

void CupClip::advanceFrame() {
  platform::Clip::advanceFrame();
  pose();
}

void CupClip::pose() { body().setY(-liftAt(currentFrame())); }

}  // namespace game
