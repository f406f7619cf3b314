#include "game/online/ladder_list.h"

#include <algorithm>

#include "game/online/ladder_row.h"
#include "platform/system/log.h"

namespace online {

using platform::Value;

Value ladderItem(const std::string& name, int wins) {
  Value item;
  item.set("赢场", wins);
  item.set("名称", name);
  return item;
}

LadderListBuild::LadderListBuild(const Value& answer) : answer_(answer) {}

const platform::Array& LadderListBuild::rows() const { return answer_["serverInfo"]["initialData"].asArray(); }

bool LadderListBuild::step(platform::List& list) {
  std::size_t budget = kRowsPerStep;
  budget -= checkRows(budget);
  if (nextRow_ < rows().size()) return false;
  if (!sorted_) {
    const bool longSort = pairs_.size() > budget;
    sortPairs();
    if (pairs_.empty()) return true;
    if (longSort) return false;  // a long sort is a step of its own
    budget -= pairs_.size();
  }
  answer_ = Value();  // the rows are read; the answer goes (for a long one, after the sort's step)
  fillList(list, budget);
  return nextItem_ == pairs_.size();
}

std::size_t LadderListBuild::checkRows(std::size_t budget) {
  const platform::Array& all = rows();
  const std::size_t end = std::min(all.size(), nextRow_ + budget), first = nextRow_;
  for (; nextRow_ < end; ++nextRow_) {
    LadderRow row;
    if (const char* why = checkLadderRow(all[nextRow_], row))
      noteIgnored(why);
    else
      pairs_.push_back({std::move(row.name), row.wins});
  }
  if (nextRow_ == all.size() && ignored_ > platform::kMostLinesPerValue)
    platform::debugLog("ladder: ", ignored_ - platform::kMostLinesPerValue, " more rows ignored");
  return nextRow_ - first;
}

// The first rows ignored get a debug line each; the rest are counted, so a
// hostile answer cannot flood the log.
void LadderListBuild::noteIgnored(const char* why) {
  if (++ignored_ <= platform::kMostLinesPerValue) platform::debugLog("ladder: row ignored: ", why);
}

// Most wins first; players with equal wins keep the service's order.
void LadderListBuild::sortPairs() {
  std::stable_sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.wins > b.wins; });
  sorted_ = true;
}

void LadderListBuild::fillList(platform::List& list, std::size_t budget) {
  const std::size_t end = std::min(pairs_.size(), nextItem_ + budget);
  if (nextItem_ == 0) list.removeAll();
  std::vector<Value> items;
  items.reserve(end - nextItem_);
  for (; nextItem_ < end; ++nextItem_) items.push_back(ladderItem(pairs_[nextItem_].name, pairs_[nextItem_].wins));
  list.addItems(std::move(items));
}

}  // namespace online
