// A save file that cannot be opened as a store, as a player meets it at the
// start: the file is kept as it was, every row that can still be read comes
// back, the title tells what happened and what came back, standard error
// names the kept file, and play goes on with what came back (the career
// when its roster is there, a first run when nothing is).
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "game/allmc/message_boxes.h"
#include "game/league/kaishi.h"
#include "game/league/lianshai.h"
#include "platform/store/temp_dir.h"
#include "platform/system/log.h"
#include "shell_fixture.h"
#include "support/fs_faults.h"
#include "support/raw_store.h"
#include "support/store_faults.h"

using game::IndexState;

namespace {

namespace fs = std::filesystem;
namespace savekey = game::savekey;

constexpr std::size_t kPage = 4096;

// The career of shell_fixture.h with an online name and puzzle levels: a
// kv table of three leaves (pages 5, 6 and 7: the items; the roster and the
// gold; the other seven keys) under page 2, its key index on page 3.
std::map<std::string, std::string> writeCareer(const fs::path& dir) {
  platform::Store store(IndexState::kStoreName, dir);
  shelltest::storeCareer(store);
  EXPECT_TRUE(store.batch().set(savekey::kOnlineName, "Player1").set(savekey::kPuzzleLevels, 7).commit());
  std::map<std::string, std::string> bytes;
  for (const auto& key : store.keys()) bytes[key] = platform::encodeJson(store.get(key));
  return bytes;
}

void zeroPage(const fs::path& file, std::size_t page) { testsupport::zeroBytes(file, (page - 1) * kPage, kPage); }

void zeroHeader(const fs::path& file) { testsupport::zeroBytes(file, 0, 100); }

std::string joinedKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

struct Case {
  const char* name;
  std::function<void(const fs::path& file)> damage;
  std::vector<std::string> readable;  // keys that come back as they were
  std::vector<std::string> lost;      // keys that come back with their value lost
  const char* notice;
  // The career after play: the roster, gold and tier; an empty roster for a first run.
  std::vector<int> roster;
  int gold;
  int tier;
};

const std::vector<std::string> kAllKeys = {"daojue", "heroarr", "jqian", "kparr", "lsjb",
                                           "lslc",   "tyzdj",   "webgame", "zdjf"};

const Case kCases[] = {
    {"Truncated",  // page 7 is gone: its seven keys are known only from the index
     [](const fs::path& file) {
       testsupport::overwriteFile(file, testsupport::fileBytes(file).substr(0, 6 * kPage + kPage / 3));
     },
     {"daojue", "heroarr", "jqian"},
     {"kparr", "lsjb", "lslc", "tyzdj", "webgame", "zdjf"},
     "存档文件已损坏，原文件已另存。找回了：阵容、道具、金币。\n"
     "存档中的卡册、联赛级别、联赛轮次、积分、网名、拼图关卡已损坏，已尽量修复。",
     {40, 41, 42, 43, 44},
     7777,
     1},
    {"ZeroedHeader", zeroHeader, kAllKeys,
     {},
     "存档文件已损坏，原文件已另存。找回了：阵容、卡册、道具、金币、联赛级别、联赛轮次、积分、网名、拼图关卡。",
     {40, 41, 42, 43, 44},
     7777,
     2},
    {"ZeroedFirstPage", [](const fs::path& file) { zeroPage(file, 1); }, kAllKeys, {},
     "存档文件已损坏，原文件已另存。找回了：阵容、卡册、道具、金币、联赛级别、联赛轮次、积分、网名、拼图关卡。",
     {40, 41, 42, 43, 44}, 7777, 2},
    {"ZeroedIndexPage", [](const fs::path& file) { zeroPage(file, 3); }, kAllKeys, {},
     "存档文件已损坏，原文件已另存。找回了：阵容、卡册、道具、金币、联赛级别、联赛轮次、积分、网名、拼图关卡。",
     {40, 41, 42, 43, 44}, 7777, 2},
    {"ZeroedValuePage",  // the roster and the gold are lost: the roster comes from the collection
     [](const fs::path& file) { zeroPage(file, 6); },
     {"daojue", "kparr", "lsjb", "lslc", "tyzdj", "webgame", "zdjf"},
     {"heroarr", "jqian"},
     "存档文件已损坏，原文件已另存。找回了：卡册、道具、联赛级别、联赛轮次、积分、网名、拼图关卡。\n"
     "存档中的阵容、金币已损坏，已尽量修复。",
     {31, 32, 33, 34, 35},
     0,
     2},
    {"ForeignSchema",
     [](const fs::path& file) {
       testsupport::writeForeignSchema(file);
     },
     {}, {}, "存档文件已损坏，原文件已另存。未能找回任何进度。", {}, 0, 0},
    {"RandomBytes",
     [](const fs::path& file) {
       testsupport::writeRandomBytes(file, 99);
     },
     {}, {}, "存档文件已损坏，原文件已另存。未能找回任何进度。", {}, 0, 0},
};

class DamagedSaveFile : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedSaveFile, IsKeptSalvagedToldAndPlayedOn) {
  const Case& c = GetParam();
  std::map<std::string, std::string> original;
  std::string damaged;
  platform::LogCapture log;
  shelltest::RootRun run(7, [&](const fs::path& dir) {
    original = writeCareer(dir);
    c.damage(dir / "vaqtrnHD.sqlite");
    damaged = testsupport::fileBytes(dir / "vaqtrnHD.sqlite");
    return nullptr;
  });
  const fs::path dir = run.h.storeDir();
  const fs::path file = dir / "vaqtrnHD.sqlite";
  const fs::path aside = dir / "vaqtrnHD.sqlite.corrupt-1";

  EXPECT_TRUE(testsupport::fileBytes(aside) == damaged) << "the old file is kept as it was";
  for (const auto& key : kAllKeys) {
    const auto bytes = testsupport::rawValue(file, key);
    if (std::count(c.readable.begin(), c.readable.end(), key)) {
      EXPECT_EQ(bytes, std::optional<testsupport::RawBytes>(original.at(key))) << key << " came back changed";
    } else if (std::count(c.lost.begin(), c.lost.end(), key)) {
      EXPECT_TRUE(bytes.has_value() && !bytes->has_value()) << key << " comes back as SQL NULL";
    } else {
      EXPECT_FALSE(bytes.has_value()) << key;
    }
  }

  platform::Options options;
  options.storeDir = dir.string();
  std::string line = "the save file could not be read; it is kept as " + aside.string() + " and " +
                     (c.readable.empty() ? "nothing could be brought back from it"
                                         : std::to_string(c.readable.size()) + " values were brought back from it");
  if (!c.lost.empty())
    line += "; the saved values under " + joinedKeys(c.lost) + " cannot be read and are rebuilt where they can be";
  EXPECT_EQ(game::storeWarning(options), line);

  run.h.frames(40);
  ASSERT_TRUE(run.root->storeNotice && run.root->storeNotice->parent()) << "the title tells of the damage";
  EXPECT_EQ(run.root->storeNotice->ggnl().text(), c.notice);
  run.h.tap("ggbgb/nexta");
  EXPECT_EQ(run.root->storeNotice->parent(), nullptr);

  run.h.tap("btnPlay");
  run.h.frames(2);
  bool firstRun = false;
  for (const auto& child : run.root->children()) firstRun |= dynamic_cast<game::kaishi*>(child.get()) != nullptr;
  if (c.roster.empty()) {
    EXPECT_TRUE(firstRun) << "nothing came back: a first run";
    return;
  }
  EXPECT_FALSE(firstRun);
  EXPECT_TRUE(run.root->Lianshai->created()) << "the career loads";
  EXPECT_EQ(shelltest::rosterIds(), c.roster);
  EXPECT_EQ(IndexState::jinqian.spendable(), c.gold);
  EXPECT_EQ(IndexState::Lsjb, c.tier);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSaveFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged save file on a nearly full disk: its rows read, but none finds
// room in a new store. The career plays from what was read, the title and
// standard error say what came back and that this run keeps nothing, no
// save is said to have failed, the damaged file is left as the one save
// file, and the first start with room brings the career back for good.
struct FullDiskCase {
  const char* name;
  std::function<void(const fs::path& file)> damage;
  std::size_t leaveFree;  // room after the disk is filled
  std::size_t readable;   // values that read
  std::vector<std::string> lost;
  const char* recovered;  // the notice of the first start with room
  std::vector<int> roster;
  int gold;
  int tier;
};

const char* const kAllRecovered =
    "存档文件已损坏，原文件已另存。找回了：阵容、卡册、道具、金币、联赛级别、联赛轮次、积分、网名、拼图关卡。";

const FullDiskCase kFullDiskCases[] = {
    {"ZeroedHeader_NoRoomAtAll", zeroHeader, 0, 9, {}, kAllRecovered, {40, 41, 42, 43, 44}, 7777, 2},
    {"ZeroedHeader_RoomForAnEmptyStoreOnly", zeroHeader, 24 * 1024, 9, {}, kAllRecovered, {40, 41, 42, 43, 44},
     7777, 2},
    {"ZeroedValuePage_RoomForAnEmptyStoreOnly",  // the roster comes from the collection, as on any disk
     [](const fs::path& file) { zeroPage(file, 6); }, 24 * 1024, 7, {"heroarr", "jqian"},
     "存档文件已损坏，原文件已另存。找回了：卡册、道具、联赛级别、联赛轮次、积分、网名、拼图关卡。\n"
     "存档中的阵容、金币已损坏，已尽量修复。",
     {31, 32, 33, 34, 35}, 0, 2},
};

void expectTheCareer(shelltest::RootRun& run, const FullDiskCase& c) {
  run.h.tap("ggbgb/nexta");
  run.h.tap("btnPlay");
  run.h.frames(2);
  ASSERT_TRUE(run.root->Lianshai->created()) << "the career loads";
  EXPECT_EQ(shelltest::rosterIds(), c.roster);
  EXPECT_EQ(IndexState::jinqian.spendable(), c.gold);
  EXPECT_EQ(IndexState::Lsjb, c.tier);
}

class DamagedSaveFileOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(DamagedSaveFileOnAFullDisk, PlaysTheCareerKeepsNothingAndBringsItBackWhenThereIsRoom) {
  const FullDiskCase& c = GetParam();
  std::string damaged;
  platform::LogCapture log;
  platform::testing::TempDir restart;
  {
    shelltest::RootRun run(7, [&](const fs::path& dir) -> std::shared_ptr<void> {
      auto disk = std::make_shared<testsupport::SmallDisk>(dir, 96 * 1024);
      if (!disk->mounted()) return nullptr;
      writeCareer(dir);
      c.damage(dir / "vaqtrnHD.sqlite");
      damaged = testsupport::fileBytes(dir / "vaqtrnHD.sqlite");
      disk->fill(c.leaveFree);
      return disk;
    });
    if (!run.held) GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path dir = run.h.storeDir();
    const fs::path file = dir / "vaqtrnHD.sqlite";

    platform::Options options;
    options.storeDir = dir.string();
    std::string line = "the save file could not be read; " + std::to_string(c.readable) +
                       " values were read back from it for this run only, and it is kept as " + file.string() +
                       " to be brought back at the next start";
    if (!c.lost.empty())
      line += "; the saved values under " + joinedKeys(c.lost) + " cannot be read and are rebuilt where they can be";
    EXPECT_EQ(game::storeWarning(options),
              line + "; the save store in " + dir.string() + " cannot be written (the disk is full); this run keeps no progress");
    run.h.frames(40);
    ASSERT_TRUE(run.root->storeNotice && run.root->storeNotice->parent());
    EXPECT_EQ(run.root->storeNotice->ggnl().text(),
              std::string(c.recovered) + "\n存档无法写入，本次游戏的进度不会保存。");
    expectTheCareer(run, c);
    const int round = IndexState::Lslc;
    shelltest::bookAWin(run);
    run.h.frames(40);
    EXPECT_EQ(IndexState::Lslc, round + 1) << "the run goes on";
    EXPECT_FALSE(run.root->saveNotice) << "told at the start; no save is said to have failed";
    EXPECT_TRUE(testsupport::fileBytes(file) == damaged) << "the damaged file is the save file again, unchanged";
    EXPECT_FALSE(fs::exists(dir / "vaqtrnHD.sqlite.corrupt-1")) << "one save file, never two careers";
    fs::copy_file(file, restart.path() / file.filename());
  }

  // The folder on a disk with room.
  shelltest::RootRun run(7, restart.path());
  const fs::path file = run.h.storeDir() / "vaqtrnHD.sqlite";
  run.h.frames(40);
  ASSERT_TRUE(run.root->storeNotice && run.root->storeNotice->parent());
  EXPECT_EQ(run.root->storeNotice->ggnl().text(), c.recovered);
  expectTheCareer(run, c);
  EXPECT_TRUE(testsupport::fileBytes(run.h.storeDir() / "vaqtrnHD.sqlite.corrupt-1") == damaged);
  EXPECT_FALSE(IndexState::kksa->unwritable().has_value());
  for (const auto& key : kAllKeys)
    EXPECT_TRUE(testsupport::rawValue(file, key).has_value()) << key << " is in the save file for good";
}

INSTANTIATE_TEST_SUITE_P(Room, DamagedSaveFileOnAFullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged values in a store that opens are told the same way, once.
TEST(DamagedSaveValues, AreToldOnTheTitleOnce) {
  platform::LogCapture log;
  shelltest::RootRun run(7, [&](const fs::path& dir) {
    writeCareer(dir);
    testsupport::plantRaw(dir / "vaqtrnHD.sqlite", "jqian", std::string("77x7"));
    testsupport::plantRaw(dir / "vaqtrnHD.sqlite", "tyzdj", std::nullopt);
    return nullptr;
  });
  platform::Options options;
  options.storeDir = run.h.storeDir().string();
  EXPECT_EQ(game::storeWarning(options),
            "the saved values under jqian, tyzdj cannot be read and are rebuilt where they can be");
  run.h.frames(40);
  ASSERT_TRUE(run.root->storeNotice);
  EXPECT_EQ(run.root->storeNotice->ggnl().text(), "存档中的金币、拼图关卡已损坏，已尽量修复。");
  run.h.tap("ggbgb/nexta");
  run.h.tap("btnPlay");
  run.h.frames(40);
  EXPECT_TRUE(run.root->Lianshai->created());
  EXPECT_EQ(run.root->storeNotice->parent(), nullptr) << "once a run: loading the career does not tell it again";
  EXPECT_FALSE(fs::exists(run.h.storeDir() / "vaqtrnHD.sqlite.corrupt-1")) << "a store that opens is not set aside";
}

// A start killed while it brought a damaged file back (by this build, or by
// an earlier one that moved the file aside first) leaves the file set aside
// and the store missing or without values. The next start brings the rows
// back again and tells the player as usual.
struct UnfinishedSalvage {
  const char* name;
  std::function<void(const fs::path& dir)> leave;  // what the killed start left beside the set-aside file
};

// The store as the killed start made it: its tables, no rows.
void makeEmptyStore(const fs::path& dir) {
  testsupport::execSql(dir / "vaqtrnHD.sqlite",
                       "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); "
                       "CREATE TABLE damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL)");
}

// The rows' transaction killed after it spilled pages into the file: a hot
// journal beside it, which the next open rolls back.
void killMidTransaction(const fs::path& dir) {
  makeEmptyStore(dir);
  const pid_t writer = fork();
  if (writer == 0) {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "vaqtrnHD.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 200) INSERT INTO kv SELECT 'k' || i, hex(randomblob(2000)) FROM n",
                 nullptr, nullptr, nullptr);
    kill(getpid(), SIGKILL);
  }
  waitpid(writer, nullptr, 0);
  EXPECT_GT(fs::file_size(dir / "vaqtrnHD.sqlite-journal"), 0u) << "a hot journal is left";
}

const UnfinishedSalvage kUnfinished[] = {
    {"StoreMissing", [](const fs::path&) {}},
    {"StoreWithoutValues", makeEmptyStore},
    {"StoreWithHalfWrittenRows", killMidTransaction},
};

class UnfinishedSalvageStart : public ::testing::TestWithParam<UnfinishedSalvage> {};

TEST_P(UnfinishedSalvageStart, BringsTheCareerBackAndTells) {
  std::string damaged;
  platform::LogCapture log;
  shelltest::RootRun run(7, [&](const fs::path& dir) {
    writeCareer(dir);
    zeroPage(dir / "vaqtrnHD.sqlite", 1);
    damaged = testsupport::fileBytes(dir / "vaqtrnHD.sqlite");
    fs::rename(dir / "vaqtrnHD.sqlite", dir / "vaqtrnHD.sqlite.corrupt-1");
    GetParam().leave(dir);
    return nullptr;
  });
  const fs::path dir = run.h.storeDir();
  platform::Options options;
  options.storeDir = dir.string();
  EXPECT_EQ(game::storeWarning(options), "the save file could not be read; it is kept as " +
                                             (dir / "vaqtrnHD.sqlite.corrupt-1").string() +
                                             " and 9 values were brought back from it");
  run.h.frames(40);
  ASSERT_TRUE(run.root->storeNotice && run.root->storeNotice->parent());
  EXPECT_EQ(run.root->storeNotice->ggnl().text(),
            "存档文件已损坏，原文件已另存。找回了：阵容、卡册、道具、金币、联赛级别、联赛轮次、积分、网名、拼图关卡。");
  run.h.tap("ggbgb/nexta");
  run.h.tap("btnPlay");
  run.h.frames(2);
  ASSERT_TRUE(run.root->Lianshai->created()) << "the career loads";
  EXPECT_EQ(shelltest::rosterIds(), (std::vector<int>{40, 41, 42, 43, 44}));
  EXPECT_EQ(IndexState::jinqian.spendable(), 7777);
  EXPECT_TRUE(testsupport::fileBytes(dir / "vaqtrnHD.sqlite.corrupt-1") == damaged);
  EXPECT_FALSE(fs::exists(dir / "vaqtrnHD.sqlite.corrupt-2")) << "nothing more is set aside";
}

INSTANTIATE_TEST_SUITE_P(Kill, UnfinishedSalvageStart, ::testing::ValuesIn(kUnfinished),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
