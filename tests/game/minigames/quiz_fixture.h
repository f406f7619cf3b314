#pragma once
// A skill quiz opened on the root of a fresh run, with helpers that play it
// as a player does: confirm the notice, tap cells by their names.
#include <memory>
#include <string>
#include <vector>

#include "game/allmc/message_boxes.h"
#include "game/minigames/jnku.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/shell_fixture.h"

namespace quiztest {

struct Cell {
  int row, column;
  std::string path() const { return game::yxzjn::cellName(row, column); }
};

struct QuizRun {
  explicit QuizRun(std::uint64_t seed = 11) : run(seed) {
    run.h.frames(2);
    quiz = std::make_shared<game::yxzjn>();
    run.root->addChild(quiz);
    settle();
  }
  // Lets the notice's pop-in finish.
  void settle() { run.h.frames(35); }
  // Confirms the notice and lets the hero's icons be placed.
  void confirm() {
    run.h.tap("nexta");
    run.h.frames(6);
  }
  // Cells still on the grid that show one of the asked hero's icons, or
  // (asked = false) any other icon.
  std::vector<Cell> cells(bool asked) const {
    std::vector<Cell> found;
    for (int r = 0; r < game::yxzjn::kRows; ++r)
      for (int c = 0; c < game::yxzjn::kColumns; ++c) {
        auto& cell = quiz->jnsz[r][c];
        if (cell && cell->parent() == quiz->jnwt.get() && quiz->isAskedIcon(cell->currentFrame()) == asked)
          found.push_back({r, c});
      }
    return found;
  }
  void tapAll(const std::vector<Cell>& picks) {
    for (const auto& p : picks) run.h.tap(p.path());
  }
  // Finds the hero and confirms the found notice.
  void findHero() {
    tapAll(cells(true));
    run.h.frames(1);
    settle();
    confirm();
  }
  bool noticeShows() const { return quiz->noticeUp(); }
  std::string notice() const { return quiz->newggbgb->ggnl().text(); }

  shelltest::RootRun run;
  std::shared_ptr<game::yxzjn> quiz;
};

}  // namespace quiztest
