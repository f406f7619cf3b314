// A store that can be read but not written, as a player meets it: the
// career loads as ever, the title says that this run keeps no progress,
// standard error says why, and nothing the run does changes the file. A
// save that fails later in a run that could write is told once, over the
// current screen, and saved at the next save point after the fault clears.
#include <gtest/gtest.h>

#include "game/allmc/message_boxes.h"
#include "game/league/lianshai.h"
#include "game/shell/store_notice.h"
#include "platform/system/log.h"
#include "shell_fixture.h"
#include "support/fs_faults.h"
#include "support/store_faults.h"

using game::IndexState;

namespace {

namespace fs = std::filesystem;

using Param = testsupport::UnwritableStoreCase;

// Runs once for each case of unwritableStoreCases(). A case pairs a fault with whether the side
// table stays in the file before the fault is made.
class UnwritableSave : public ::testing::TestWithParam<Param> {};

// Shared by both suites. The numbers are those of the career stored before the run, so they show
// that loading still works beside the fault. A failed ASSERT only leaves this helper, and the
// calling test runs on.
void playTheCareer(shelltest::RootRun& run) {
  run.h.frames(2);
  run.h.tap("btnPlay");
  ASSERT_TRUE(run.root->Lianshai->created()) << "the career loads";
  EXPECT_EQ(shelltest::rosterIds(), (std::vector<int>{40, 41, 42, 43, 44}));
  EXPECT_EQ(IndexState::jinqian.spendable(), 7777);
  EXPECT_EQ(IndexState::Lsjb, 2);
  EXPECT_EQ(IndexState::Lslc, 3);
}

TEST_P(UnwritableSave, ShowsTheCareerTellsWhyAndChangesNothing) {
  const Param p = GetParam();
  std::string skip, before;
  platform::LogCapture log;
  // The order matters: the career must be written while the directory still accepts writes. The
  // temporary store is gone by the end of its statement, so it no longer has the file open when
  // the side table is dropped and the fault is made.
  shelltest::RootRun run(7, [&](const fs::path& dir) -> std::shared_ptr<void> {
    { shelltest::storeCareer(*std::make_unique<platform::Store>(IndexState::kStoreName, dir)); }
    if (!p.sideTable) testsupport::dropSideTable(dir / "vaqtrnHD.sqlite");
    testsupport::MadeFault fault = p.fault->make(dir);
    // Copied out because the MadeFault itself ends with this lambda.
    skip = fault.skip;
    // Read after the side table is dropped and the fault made, so the later comparison is with the
    // file exactly as the run finds it.
    before = testsupport::fileBytes(dir / "vaqtrnHD.sqlite");
    // The run keeps this as run.held, which keeps the fault in force. A null holder means the
    // fault could not be made, and the test is skipped with its reason.
    return fault.holder;
  });
  if (!run.held) GTEST_SKIP() << skip;
  const fs::path file = run.h.storeDir() / "vaqtrnHD.sqlite";

  platform::Options options;
  options.storeDir = run.h.storeDir().string();
  EXPECT_EQ(game::storeWarning(options), "the save store in " + options.storeDir + " cannot be written (" +
                                             p.fault->why + "); this run keeps no progress");
  run.h.frames(40);
  ASSERT_TRUE(run.root->storeNotice && run.root->storeNotice->parent());
  EXPECT_EQ(run.root->storeNotice->ggnl().text(), "存档无法写入，本次游戏的进度不会保存。");
  run.h.tap("ggbgb/nexta");

  playTheCareer(run);
  shelltest::bookAWin(run);
  EXPECT_EQ(IndexState::Lslc, 4) << "the run goes on";
  EXPECT_FALSE(run.root->saveNotice) << "the player was told at the start; no save is said to have failed";
  // Compared inside EXPECT_TRUE, so a mismatch does not print the bytes of both files.
  EXPECT_TRUE(testsupport::fileBytes(file) == before) << "nothing stored before is changed";
}

// caseName must give each case a different name of letters, digits and underscores, or gtest
// refuses the suite.
INSTANTIATE_TEST_SUITE_P(Faults, UnwritableSave, ::testing::ValuesIn(testsupport::unwritableStoreCases()),
                         [](const auto& info) { return testsupport::caseName(info.param); });

// A fault that comes and goes during a run that could write.
struct MidRunFault {
  const char* name;
  // Appears word for word inside the brackets of the line on standard error.
  const char* why;
  // Made before the store opens (a disk to fill later), or nothing.
  std::function<std::shared_ptr<void>(const fs::path& dir)> prepare;
  // begin and end reach the fault through run.held and cast it back to the type that prepare made.
  // The cast is unchecked, so the three functions of one entry must agree on that type.
  std::function<void(shelltest::RootRun& run)> begin;
  std::function<void(shelltest::RootRun& run)> end;
};

const MidRunFault kMidRunFaults[] = {
    {"DiskFillsUp", "the disk is full",
     [](const fs::path& dir) -> std::shared_ptr<void> {
       // Set up before the career is stored, so that the save file lies on the disk that fill()
       // later uses up.
       auto disk = std::make_shared<testsupport::SmallDisk>(dir, 96 * 1024);
       if (!disk->mounted()) return nullptr;
       shelltest::storeCareer(*std::make_unique<platform::Store>(IndexState::kStoreName, dir));
       return disk;
     },
     [](shelltest::RootRun& run) { std::static_pointer_cast<testsupport::SmallDisk>(run.held)->fill(); },
     [](shelltest::RootRun& run) { std::static_pointer_cast<testsupport::SmallDisk>(run.held)->makeRoom(); }},
    {"WriteLockTaken", "another program holds a write lock on it",
     [](const fs::path& dir) -> std::shared_ptr<void> {
       shelltest::storeCareer(*std::make_unique<platform::Store>(IndexState::kStoreName, dir));
       // Made idle here and taken only in begin, after the career has loaded.
       return std::make_shared<testsupport::WriteLock>();
     },
     [](shelltest::RootRun& run) {
       ASSERT_TRUE(std::static_pointer_cast<testsupport::WriteLock>(run.held)->take(run.h.storeDir() / "vaqtrnHD.sqlite"));
     },
     [](shelltest::RootRun& run) { std::static_pointer_cast<testsupport::WriteLock>(run.held)->release(); }},
};

class SaveFailure : public ::testing::TestWithParam<MidRunFault> {};

TEST_P(SaveFailure, IsToldOnceAndSavedAtTheNextSavePointAfterTheFaultClears) {
  const MidRunFault& f = GetParam();
  platform::LogCapture log;
  shelltest::RootRun run(7, f.prepare);
  if (!run.held) GTEST_SKIP() << "cannot mount a tmpfs here";
  EXPECT_FALSE(run.root->storeNotice) << "the store opened and could write";
  playTheCareer(run);

  // Begun only now, so that loading succeeds and the first save to fail is the one from bookAWin.
  // Capture starts afterwards and holds only what the failing saves print.
  f.begin(run);
  ::testing::internal::CaptureStderr();
  shelltest::bookAWin(run);
  run.h.frames(40);
  ASSERT_TRUE(run.root->saveNotice && run.root->saveNotice->parent()) << "the failed save is told";
  EXPECT_EQ(run.root->children().back(), run.root->saveNotice) << "over the current screen";
  EXPECT_EQ(run.root->saveNotice->ggnl().text(), game::kSaveFailedNotice);
  run.h.tap("ggbgb/nexta");
  EXPECT_EQ(run.root->saveNotice->parent(), nullptr);
  shelltest::bookAWin(run);  // fails again: the player knows already
  run.h.frames(2);
  EXPECT_EQ(run.root->saveNotice->parent(), nullptr) << "told once";
  // The whole captured text is compared. Two saves have failed by now, so a second message would
  // break the match.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cardleague: saving to the save store in " + run.h.storeDir().string() + " failed (" + f.why +
                "); the progress stays in the game and every later save tries again\n");
  // A second store reads the file itself: memory has reached 3 + 2 = 5 rounds, but the file still
  // says 3.
  EXPECT_EQ(platform::Store(IndexState::kStoreName, run.h.storeDir()).get("lslc"), platform::Value(3))
      << "the file holds what was last written";

  f.end(run);
  // This one save must also carry the two rounds that failed before it, which gives 3 + 3 = 6.
  shelltest::bookAWin(run);
  EXPECT_EQ(IndexState::kksa->writeFailure(), "");
  platform::Store saved(IndexState::kStoreName, run.h.storeDir());
  EXPECT_EQ(saved.get("lslc"), platform::Value(IndexState::Lslc));
  EXPECT_EQ(IndexState::Lslc, 6) << "three rounds booked";
  EXPECT_EQ(saved.get("jqian"), IndexState::jinqian.stored());
  EXPECT_EQ(saved.get("zdjf"), IndexState::pointsValue());
  EXPECT_EQ(run.root->saveNotice->parent(), nullptr) << "a save that works says nothing";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailure, ::testing::ValuesIn(kMidRunFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
