#include "game/minigames/guan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/minigames/djheC.h"
#include "game/minigames/editor_clips.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "platform/sound/sound.h"
#include "platform/system/log.h"
#include "platform/value/value.h"

namespace game {

using platform::EventType;

namespace {
constexpr int kMostUnlocked = guan::kLevels + 1;  // level 40 won as the highest

std::string starName(int n) { return "star" + std::to_string(n); }

}  // namespace

LevelRow levelRow(int level) {
  level = std::clamp(level, 1, guan::kLevels);
  int band = (level - 1) / 5;  // the clock falls 5 s every five levels
  int columns = level <= 15 ? 10 : level <= 20 ? 11 : level <= 25 ? 12 : 13;
  return {10 + 2 * level, 60 - 5 * band, level <= 10 ? 4 : 5, columns};
}

std::optional<int> storedUnlockedLevel() {
  platform::Value v = IndexState::stored(savekey::kPuzzleLevels);
  if (v.isAbsent() || v.isNull()) return std::nullopt;
  double d = v.isNumber() ? v.asNumber() : NAN;
  if (!std::isfinite(d) || d < 1) {
    platform::debugLog("save: '", savekey::kPuzzleLevels, "' holds ", platform::quotedForLog(platform::encodeJson(v), 60), "; the highest unlocked level stays ",
                       IndexState::guankashu);
    return std::nullopt;
  }
  return static_cast<int>(std::min(std::trunc(d), static_cast<double>(kMostUnlocked)));
}

guan::guan() : allmc::LibraryClip("guan") {
  for (int n = 1; n <= kLevels; ++n) {
    auto& star = child(starName(n));
    star.childAs<platform::TextField>("levelNum");
    star.childAs<platform::Clip>("innera");
  }
  adoptEditorClip<TapFlash>(*this, "flash");
  // The map follows the store while it is hidden too, and comes back as it was.
  setKeepRunningOffStage(true);
  // The stored level is decoded here, while the game starts, rather than in
  // the first frame; the frames look again only after a write.
  followStoredLevel();
  addEventListener(EventType::FrameTick, this, &guan::firstFramefun);
}

void guan::firstFramefun(platform::Event&) {
  removeEventListener(EventType::FrameTick, this, &guan::firstFramefun);
  addEventListener(EventType::FrameTick, this, &guan::shpdFrameHandler);
  yksz.clear();
  followStoredLevel();
  for (int n = 1; n <= kLevels; ++n)
    child(starName(n)).childAs<platform::TextField>("levelNum").setText(std::to_string(n));
}

void guan::shpdFrameHandler(platform::Event&) {
  if (IndexState::gamebegin != 1) {
    removeEventListener(EventType::Tap, this, &guan::onClick);
    return;
  }
  addEventListener(EventType::Tap, this, &guan::onClick);
  followStoredLevel();
  yksz.clear();
  for (int n = 1; n <= IndexState::guankashu; ++n) yksz.push_back(n);
  pd();
}

void guan::followStoredLevel() {
  if (!IndexState::kksa) return;
  const std::uint64_t revision = IndexState::kksa->revision(savekey::kPuzzleLevels);
  if (storedLevelRevision_ == revision) return;
  storedLevelRevision_ = revision;
  if (auto level = storedUnlockedLevel()) IndexState::guankashu = *level;
}

void guan::pd() {
  for (int n = 1; n <= kLevels; ++n)
    if (static_cast<int>(yksz.size()) >= n && yksz[static_cast<std::size_t>(n - 1)] == n)
      child(starName(n)).child("innera").setVisible(false);
}

// A tap lands on one of a star's own parts; the part's parent names the star.
int guan::starNumber(const platform::DisplayObject* tapped) {
  if (!tapped || !tapped->parent()) return 0;
  const std::string& name = tapped->parent()->name();
  for (int n = 1; n <= kLevels; ++n)
    if (name == starName(n)) return n;
  return 0;
}

void guan::onClick(platform::Event& e) {
  // A level opened by an earlier tap of this same frame takes the taps now.
  if (IndexState::gamebegin != 1) return;
  int n = starNumber(e.target);
  if (n == 1 || (n > 1 && !child(starName(n)).child("innera").visible())) openLevel(n);
  platform::Sound("didong").play();
}

void guan::openLevel(int level) {
  LevelRow row = levelRow(level);
  IndexState::yxsl = row.yxsl;
  IndexState::timeCount = row.timeCount;
  IndexState::hxgz = row.hxgz;
  IndexState::zxgz = row.zxgz;
  IndexState::gamebegin = 0;
  addChild(std::make_shared<djheC>());
}

}  // namespace game
