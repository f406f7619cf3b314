/*
 * Puts the state of the save store into words, as Chinese sentences for the title and as one
 * English line for standard error. watchStore has to run first: it fills the list of damaged keys
 * that both text builders read afterwards. Both return an empty string when IndexState::kksa is
 * null, and otherwise gather their parts in the order recovery, damaged values, trouble. A write
 * that fails later takes another path, through the callback that watchStore registers.
 */
#include "game/shell/store_notice.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "game/shell/index.h"
#include "game/shell/save_keys.h"
#include "platform/store/store.h"
#include "platform/system/printable.h"

namespace game {

namespace {

constexpr const char* kStoreInUseNotice = "存档正被另一个运行中的游戏使用，本次游戏的进度不会保存。";
constexpr const char* kStoreUnusableNotice = "存档无法打开，本次游戏的进度不会保存。";
constexpr const char* kStoreUnwritableNotice = "存档无法写入，本次游戏的进度不会保存。";
constexpr const char* kFileSetAsideNotice = "存档文件已损坏，原文件已另存。";
constexpr const char* kNothingRecoveredNotice = "未能找回任何进度。";
// The names and a full stop follow the colon, so gold alone reads "找回了：金币。".
constexpr const char* kRecoveredNotice = "找回了：";
constexpr const char* kDamagedNotice = "已损坏，已尽量修复。";  // after the names

// The progress in the order the player reads it, with its name.
constexpr std::pair<std::string_view, const char*> kProgressNames[] = {
    {savekey::kRoster, "阵容"},          {savekey::kCollection, "卡册"}, {savekey::kOwnedItems, "道具"},
    {savekey::kGold, "金币"},            {savekey::kTier, "联赛级别"},  {savekey::kRound, "联赛轮次"},
    {savekey::kPoints, "积分"},          {savekey::kPlayerPoints, "积分"}, {savekey::kOnlineName, "网名"},
    {savekey::kPuzzleLevels, "拼图关卡"}};

// Damaged values found when the store opened, in this run.
std::vector<std::string>& damagedAtStart() {
  // Handed out by reference, so the assignment in watchStore replaces the whole list; until then
  // it is empty and no key counts as damaged.
  static std::vector<std::string> keys;
  return keys;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  // The separator depends on the text so far, not on the position: "a" and "b" with ", " give "a,
  // b", but an empty first part would get no separator after it.
  for (const auto& part : parts) out += (out.empty() ? "" : between) + part;
  return out;
}

// The keys brought back from a set-aside file whose values read.
std::vector<std::string> readableRecovered(const platform::Store::Recovery& recovery) {
  // A key that came back but is also on the damaged list is dropped, so that the player isn't told
  // of the same value as both found and damaged. With gold and tier recovered and tier damaged,
  // only gold stays.
  std::vector<std::string> keys;
  for (const auto& key : recovery.keys)
    if (std::find(damagedAtStart().begin(), damagedAtStart().end(), key) == damagedAtStart().end())
      keys.push_back(key);
  return keys;
}

std::string recoveryNotice(const platform::Store::Recovery& recovery) {
  // The choice below rests on the names, not the keys: a recovered key without an entry in
  // kProgressNames doesn't count as progress here, while recoveryLine still counts it.
  const std::vector<std::string> names = progressNames(readableRecovered(recovery));
  return std::string(kFileSetAsideNotice) +
         (names.empty() ? kNothingRecoveredNotice : kRecoveredNotice + joined(names, "、") + "。");
}

std::string troubleNotice(IndexState::StoreTrouble trouble) {
  switch (trouble) {
    case IndexState::StoreTrouble::InUseElsewhere: return kStoreInUseNotice;
    case IndexState::StoreTrouble::Unusable: return kStoreUnusableNotice;
    case IndexState::StoreTrouble::Unwritable: return kStoreUnwritableNotice;
    case IndexState::StoreTrouble::None: break;
  }
  // None ends up here, and the callers take the empty string to mean that there is no sentence to
  // add.
  return {};
}

std::string recoveryLine(const platform::Store::Recovery& recovery) {
  // One key gives "1 value was"; zero or two give "0 values were" and "2 values were".
  const std::size_t back = readableRecovered(recovery).size();
  const std::string values = std::to_string(back) + (back == 1 ? " value was" : " values were");
  if (!recovery.written) {
    // Equal paths mean that the unread file still lies at the store's own path, and only then does
    // the line speak of the next start. The null test has to come before kksa is dereferenced.
    const bool inPlace = IndexState::kksa && recovery.setAside == IndexState::kksa->file();
    return "the save file could not be read; " + values + " read back from it for this run only, and it is kept as " +
           recovery.setAside.string() + (inPlace ? " to be brought back at the next start" : "");
  }
  return "the save file could not be read; it is kept as " + recovery.setAside.string() + " and " +
         (back == 0 ? std::string("nothing could be brought back from it") : values + " brought back from it");
}

std::string troubleLine(IndexState::StoreTrouble trouble, const std::string& dir) {
  const std::string store = "the save store in " + dir;
  switch (trouble) {
    case IndexState::StoreTrouble::InUseElsewhere:
      return store + " is in use by another running game; this run keeps no progress";
    case IndexState::StoreTrouble::Unusable: return store + " cannot be used; this run keeps no progress";
    case IndexState::StoreTrouble::Unwritable:
      // kksa is dereferenced without a test because storeWarningLine, the caller, has already
      // returned when there is no store. A missing reason leaves the brackets empty.
      return store + " cannot be written (" + IndexState::kksa->unwritable().value_or("") +
             "); this run keeps no progress";
    case IndexState::StoreTrouble::None: break;
  }
  return {};
}

// Saving stopped working in a run that keeps its progress: the player hears
// of it on standard error and over the current screen.
void tellSaveFailure(const std::string& why) {
  const std::string dir = IndexState::kksa ? IndexState::kksa->file().parent_path().string() : std::string();
  std::cerr << "cardleague: "
            << platform::printable("saving to the save store in " + dir + " failed (" + why +
                                   "); the progress stays in the game and every later save tries again")
            << std::endl;
  // Without a root there is no screen to carry the notice, and the line on standard error is all
  // that is told.
  if (index* root = index::root()) root->showSaveFailure();
}

}  // namespace

void watchStore(platform::Store& store) {
  // Keeps its own list of the keys damaged at this moment, so the start-up texts don't depend on
  // what the store reports later.
  damagedAtStart() = store.damagedKeys();
  store.onWriteFailure(tellSaveFailure);
}

std::vector<std::string> progressNames(const std::vector<std::string>& keys) {
  std::vector<std::string> names;
  // Walking the table rather than the keys gives the result its fixed order. Two keys share the
  // name "积分", hence the second search: player points, gold and points come out as "金币", "积分".
  for (const auto& [key, name] : kProgressNames) {
    const bool held = std::find(keys.begin(), keys.end(), key) != keys.end();
    if (held && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  }
  return names;
}

std::string storeNoticeText() {
  if (!IndexState::kksa) return {};
  std::vector<std::string> sentences;
  if (const auto& recovery = IndexState::kksa->recovery()) sentences.push_back(recoveryNotice(*recovery));
  // Damaged keys that hold no named progress add no sentence to the title; storeWarningLine lists
  // them all by their raw keys.
  if (const auto names = progressNames(damagedAtStart()); !names.empty())
    sentences.push_back("存档中的" + joined(names, "、") + kDamagedNotice);
  if (std::string trouble = troubleNotice(IndexState::storeTrouble()); !trouble.empty())
    sentences.push_back(std::move(trouble));
  return joined(sentences, "\n");
}

std::string storeWarningLine(const std::string& dir) {
  if (!IndexState::kksa) return {};
  std::vector<std::string> parts;
  if (const auto& recovery = IndexState::kksa->recovery()) parts.push_back(recoveryLine(*recovery));
  if (!damagedAtStart().empty())
    parts.push_back("the saved values under " + joined(damagedAtStart(), ", ") +
                    " cannot be read and are rebuilt where they can be");
  if (std::string trouble = troubleLine(IndexState::storeTrouble(), dir); !trouble.empty())
    parts.push_back(std::move(trouble));
  return joined(parts, "; ");
}

}  // namespace game
