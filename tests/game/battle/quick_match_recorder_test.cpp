// Records tests/scripts/quick_match.txt: a whole quick match played from the
// title by two players who each tap hero, tab, use button and target, up to
// the end popup and back on the title with the quick-match notice up. The
// command-line test replays the script through the game binary with the same
// seed. Recording is by hand, after a change to the battle rules or the
// random draws has made the script stale:
//
//   CARDLEAGUE_RECORD=tests/scripts/quick_match.txt build/default/tests/game_tests
//     --gtest_also_run_disabled_tests --gtest_filter='QuickMatchScript.*'
//   (one command line)
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../shell/shell_fixture.h"
#include "game/battle/battle_texts.h"
#include "game/battle/gamepk.h"
#include "quick_match_player.h"

namespace {

using battle::CardRef;
using battle::Side;

constexpr std::uint64_t kSeed = 5;  // the binary's --seed when the script is replayed
constexpr int kFrameLimit = 30 * 60 * 20;

class Recorder {
 public:
  explicit Recorder(testsupport::Harness& h) : h_(h) {}
  void run(const std::string& line) {
    h_.script(line + "\n");
    text_ << line << '\n';
  }
  void note(const std::string& comment) { text_ << "# " << comment << '\n'; }
  // A line the in-process harness cannot run (the statics need the binary's hooks).
  void append(const std::string& line) { text_ << line << '\n'; }
  void frames(int n) {
    if (n > 0) text_ << "frames " << n << '\n';
  }
  std::string text() const { return text_.str(); }

 private:
  testsupport::Harness& h_;
  std::ostringstream text_;
};

game::gamepk* topMatch(game::index& root) {
  for (auto it = root.children().rbegin(); it != root.children().rend(); ++it)
    if (auto* match = dynamic_cast<game::gamepk*>(it->get())) return match;
  return nullptr;
}

}  // namespace

TEST(QuickMatchScript, DISABLED_RecordAWholeMatchFromTheTitle) {
  const char* target = std::getenv("CARDLEAGUE_RECORD");
  if (!target) GTEST_SKIP() << "set CARDLEAGUE_RECORD to the script file to write";
  shelltest::RootRun run(kSeed);
  Recorder r(run.h);
  r.note("A whole quick match from the title, two players tapping hero, tab, use and target.");
  r.note("Recorded with --seed " + std::to_string(kSeed) + " by QuickMatchScript in tests/game/battle.");
  r.run("frames 2");
  r.run("tap btnPk");
  r.run("wait 1000");
  r.run("tap nexta");
  r.run("frames 2");
  game::gamepk* match = topMatch(*run.root);
  ASSERT_NE(match, nullptr);
  r.run("tap bsGO");
  int idle = 0;
  for (int frame = 0; frame < kFrameLimit && match->gameover() == 0; ++frame) {
    const std::optional<Side> side = match->moving();
    if (!side) {
      run.h.frames(1);
      ++idle;
      continue;
    }
    r.frames(idle);
    idle = 0;
    const std::optional<quickplayer::Move> move = quickplayer::choose(*match, *side);
    ASSERT_TRUE(move) << "a row with the move has a usable skill";
    r.note("round " + std::to_string(match->engine().roundCounter() + 1) + ", player " +
           (*side == Side::Bottom ? "one" : "two"));
    for (const std::string& line : quickplayer::taps(*move)) r.run(line);
  }
  r.frames(idle);
  ASSERT_EQ(match->gameover(), 1) << "the match ended within the frame limit";
  r.note("the end popup");
  r.run("wait 1000");
  r.run("expect gamepk/ggb/ggnl text " + match->newggb->ggnl().text());
  r.run("tap nexta");
  r.run("frames 2");
  r.note("back on the title, the notice still up");
  r.run("expect gamepk visible 0");
  r.run("expect ggbgb visible 1");
  r.run("expect btnPk visible 1");
  r.append("state");
  std::ofstream(target) << r.text();
}
