#pragma once
// The level map of the recipe puzzle: 40 stars, star N opening level N once
// it is unlocked, and the close button `clo`, which the title screen
// handles. The highest unlocked level is `index.guankashu`, kept under the
// save key "tyzdj"; the map follows that key on every idle frame and never
// writes it. It decodes the key only when it was written since the last
// look (and once when the map is built), so a large value in the store
// costs no frame anything. There is one map for the run: hiding it keeps
// its state.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/allmc/library_clip.h"

namespace game {

// One row of the level table: the parameters a level screen is opened with.
struct LevelRow {
  int yxsl;       // level code, 10 + 2 × level
  int timeCount;  // seconds on the clock
  int hxgz;       // grid rows
  int zxgz;       // grid columns
};
// Levels 1..40; other numbers are held to that range.
LevelRow levelRow(int level);

// The highest unlocked level as the store holds it under "tyzdj": a whole
// number 1..41 (a larger one is held to 41), or none when the key is missing
// or holds something else (reported in the debug log).
std::optional<int> storedUnlockedLevel();

class guan : public allmc::LibraryClip {
 public:
  guan();
  static constexpr int kLevels = 40;

  std::vector<int> yksz;  // the unlocked levels 1..guankashu

  void firstFramefun(platform::Event&);  // the set-up, on the first frame
  void shpdFrameHandler(platform::Event&);
  void onClick(platform::Event&);
  void pd();  // uncovers the unlocked stars

 private:
  void openLevel(int level);
  // Takes "tyzdj" into index.guankashu when it was written since the last look.
  void followStoredLevel();
  static int starNumber(const platform::DisplayObject* tapped);

  std::optional<std::uint64_t> storedLevelRevision_;  // of "tyzdj" when last read
};

}  // namespace game
