#pragma once
// Everything the screens share lives in statics of the root class `index`:
// the player's progress, the values one screen hands to another, the league
// team names and the mini-games' state. This header holds the statics and
// the save store; index.h adds the root display object.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/gold_keeper.h"
#include "game/velk/hero.h"
#include "game/velk/item.h"
#include "game/shell/progress_record.h"
#include "game/shell/save_keys.h"
#include "platform/store/store.h"
#include "platform/value/value.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace game {

class IndexState {
 public:
  // --- progress ---
  static std::vector<velk::Hero> heroArr;   // the roster, five records in slot order
  static std::vector<int> kpscarr;          // card collection: IDs of every hero owned
  static std::vector<velk::Item> djArr;     // owned items, in order of purchase
  // The gold: spendable and staked by the card stake game (gold_keeper.h).
  // Every change of gold goes through it.
  static GoldKeeper jinqian;
  static int Lsjb;                          // league tier 1..4
  static int Lslc;                          // league round 0..7
  static double zdjf1, zdjf2, zdjf3, zdjf4, zdjf5, zdjf6, zdjf7, zdjf8;  // points; team 8 is the player's

  // --- league names ---
  static const std::array<std::string, 8> lsJBa, lsJBb, lsJBc, lsJBcEN;
  static const std::string zd1, zd2, zd3, zd4, zd5, zd6, zd7, zd8;

  // --- hand-overs between screens ---
  static int Lsgo;   // 1 once the first purchase has five heroes
  static int pdsy;   // last league battle: 0 none, 1 won, 2 lost
  static int Zhh;    // round counter of the running battle
  static int Ahh;    // 1: the bottom row moves
  static int Bhh;    // complement of Ahh
  static std::vector<velk::Hero> herowebArr;  // the ladder opponent's five records
  static std::string webdsID;                 // the ladder opponent's online name

  // --- mini-games ---
  // The card stake game's stake is part of the gold: jinqian.staked().
  static int xyflevel, xylevel, timeCount, gamebegin, yxsl, hxgz, zxgz, guankashu;
  static int ndqian;   // the cup game's bank: 1000 at the start of a run, never stored
  static int cupStake;  // the cup game's stake out of that bank, apart from the gold's stake
  static int yflevel;  // the cup game's level 0..10
  static int wdtadd, wdtzq, wdtdf, bian, gameover;

  // --- store and music ---
  static std::unique_ptr<platform::Store> kksa;   // "vaqtrnHD"
  static std::shared_ptr<platform::Sound> suissa;          // bgsound
  static std::shared_ptr<platform::SoundChannel> suitda;   // the pass now playing
  static double trans;                                     // music volume setting

  static constexpr const char* kStoreName = "vaqtrnHD";

  // Puts every static back to its initial value and opens the store in
  // `storeDir` (the class set-up of a run; tests call it for a fresh run).
  static void setUp(const std::filesystem::path& storeDir);
  // Why this run keeps no progress, when it keeps none: another running
  // game holds the store, it cannot be opened at all, or it reads but
  // cannot be written.
  enum class StoreTrouble { None, InUseElsewhere, Unusable, Unwritable };
  static StoreTrouble storeTrouble();

  // Writes one value under its key (save_keys.h) and flushes. A failed
  // flush is logged with the key; the run goes on and the value stays
  // staged for the next flush.
  static bool save(std::string_view key, platform::Value v);
  // Writes values that belong together (a purchase, a booking, an exchange,
  // an item use) in one batch: one transaction, one flush, all or none.
  static bool saveAll(std::initializer_list<std::pair<std::string_view, platform::Value>> values);
  // Commits a batch of kksa, logging a failed flush with the batch's keys.
  static bool commit(platform::Store::Batch& batch);
  // Writes the named progress keys from the statics (progressValue), in one
  // batch: IndexState::saveProgress({savekey::kRoster, savekey::kGold}).
  static bool saveProgress(std::initializer_list<std::string_view> keys);
  // The load step of a later run: the progress statics from the store,
  // checked and repaired (progress_record.h).
  static void loadProgress();
  // The gold a game played for gold (the quiz, the card stake game, the
  // spinner) starts from when it opens: the gold the league load gives, so
  // a game opened before the career is loaded never plays with, or stores,
  // gold that is not the career's (progress_record.h).
  static void readGoldForAGame();
  static platform::Value stored(std::string_view key);
  // True when the store holds the key, even with a value it cannot read.
  static bool hasStored(std::string_view key);

  // The eight points as one array, zdjf1 first.
  static platform::Value pointsValue();
  static double& points(int team);  // team 1..8

  // `name = JSON` lines, one static a line (the automation `state` command).
  static std::string dump();
  // `key = JSON` lines for every stored key, sorted (the `store` command); a
  // value that cannot be read gives `key (unreadable) = BYTES`, its stored
  // text as a JSON string (null for SQL NULL).
  static std::string dumpStore();
};

}  // namespace game
