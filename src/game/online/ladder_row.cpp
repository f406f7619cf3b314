/*
 * Turns one untyped row of a ladder answer into a LadderRow, or names the reason for refusing it.
 * checkLadderRow does the checking and writes no log, so each caller decides how to report a bad
 * row; readLadderRow logs it, and ladderRows gathers the good rows of a whole answer.
 */
#include "game/online/ladder_row.h"

#include <charconv>

#include "ladder/protocol/ladder_bounds.h"
#include "platform/system/log.h"

namespace online {

using platform::Value;
namespace bounds = ladder::protocol;

namespace {

// A number, or a numeric text read as one; nullopt otherwise.
std::optional<double> numberOf(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (!v.isString()) return std::nullopt;
  const std::string& s = v.asString();
  double out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be the number: "12" reads as 12, while "12a", " 12" and "+12" are refused.
  // from_chars also accepts "inf" and "nan", which leaves those to the bounds check in checked.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

// The number of v when it passes the check.
std::optional<double> checked(const Value& v, bool (*passes)(double)) {
  auto n = numberOf(v);
  if (!n || !passes(*n)) return std::nullopt;
  return *n;
}

// Reads five values in a row from index first, so 6 covers 6 to 10. On failure, out may already
// hold some of them.
bool readStats(const Value& row, std::size_t first, std::array<double, 5>& out) {
  for (std::size_t i = 0; i < 5; ++i) {
    auto n = checked(row.at(first + i), bounds::isLadderStat);
    if (!n) return false;
    out[i] = *n;
  }
  return true;
}

}  // namespace

const char* checkLadderRow(const Value& row, LadderRow& out) {
  // The size is settled before any access by position; the reads below go up to index 27.
  if (!row.isArray() || row.size() != bounds::kLadderRowValues) return "not 28 values";
  const Value& name = row.at(0);
  if (!name.isString() || !bounds::isLadderName(name.asString())) return "no usable name";
  out.name = name.asString();
  for (std::size_t i = 0; i < 5; ++i) {
    auto id = checked(row.at(1 + i), bounds::isLadderHeroId);
    if (!id) return "a hero ID is not a whole number 1 to 110";
    // The cast follows the check because converting a double that does not fit an int is
    // undefined. After a refusal further down, out stays partly filled, so use it only when
    // nullptr comes back.
    out.ids[i] = static_cast<int>(*id);
  }
  if (!readStats(row, 6, out.xl) || !readStats(row, 11, out.fq) || !readStats(row, 16, out.wlsh) ||
      !readStats(row, 21, out.hj))
    return "a stat is not a finite number in range";
  auto wins = checked(row.at(26), bounds::isLadderTotal), losses = checked(row.at(27), bounds::isLadderTotal);
  if (!wins || !losses) return "wins or losses are not whole numbers";
  out.wins = static_cast<int>(*wins);
  out.losses = static_cast<int>(*losses);
  return nullptr;
}

std::optional<LadderRow> readLadderRow(const Value& row) {
  LadderRow out;
  if (const char* why = checkLadderRow(row, out)) {
    platform::debugLog("ladder: row ignored: ", why);
    return std::nullopt;
  }
  return out;
}

std::vector<LadderRow> ladderRows(const Value& answer) {
  // Declared outside the loop so that one limit spans the debug lines of all the rows.
  platform::LogLimit limit("ladder: the rows of an answer");
  std::vector<LadderRow> out;
  for (const Value& row : answer["serverInfo"]["initialData"].asArray())
    if (auto r = readLadderRow(row)) out.push_back(std::move(*r));
  return out;
}

}  // namespace online
