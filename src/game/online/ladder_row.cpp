#include "game/online/ladder_row.h"

#include <charconv>
#include <cmath>

#include "platform/system/log.h"

namespace online {

using platform::Value;

namespace {

constexpr double kMaxStat = 1e7;
constexpr double kMaxTotal = 2147483647;

// A number, or a numeric text read as one; nullopt otherwise.
std::optional<double> numberOf(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (!v.isString()) return std::nullopt;
  const std::string& s = v.asString();
  double out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

std::optional<int> wholeIn(const Value& v, double lo, double hi) {
  auto n = numberOf(v);
  if (!n || !std::isfinite(*n) || *n != std::floor(*n) || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

std::optional<double> statOf(const Value& v) {
  auto n = numberOf(v);
  if (!n || !std::isfinite(*n) || std::fabs(*n) > kMaxStat) return std::nullopt;
  return *n;
}

bool readStats(const Value& row, std::size_t first, std::array<double, 5>& out) {
  for (std::size_t i = 0; i < 5; ++i) {
    auto n = statOf(row.at(first + i));
    if (!n) return false;
    out[i] = *n;
  }
  return true;
}

std::optional<LadderRow> refuse(const char* why) {
  platform::debugLog("ladder: row ignored: ", why);
  return std::nullopt;
}

}  // namespace

std::optional<LadderRow> readLadderRow(const Value& row) {
  if (!row.isArray() || row.size() != kLadderRowValues) return refuse("not 28 values");
  LadderRow out;
  const Value& name = row.at(0);
  if (!name.isString() || name.asString().empty() || name.asString().size() > kMaxRemoteNameBytes)
    return refuse("no usable name");
  out.name = name.asString();
  for (std::size_t i = 0; i < 5; ++i) {
    auto id = wholeIn(row.at(1 + i), 1, kMaxLadderHeroId);
    if (!id) return refuse("a hero ID is not a whole number 1 to 110");
    out.ids[i] = *id;
  }
  if (!readStats(row, 6, out.xl) || !readStats(row, 11, out.fq) || !readStats(row, 16, out.wlsh) ||
      !readStats(row, 21, out.hj))
    return refuse("a stat is not a finite number in range");
  auto wins = wholeIn(row.at(26), 0, kMaxTotal), losses = wholeIn(row.at(27), 0, kMaxTotal);
  if (!wins || !losses) return refuse("wins or losses are not whole numbers");
  out.wins = *wins;
  out.losses = *losses;
  return out;
}

std::vector<LadderRow> ladderRows(const Value& answer) {
  std::vector<LadderRow> out;
  for (const Value& row : answer["serverInfo"]["initialData"].asArray())
    if (auto r = readLadderRow(row)) out.push_back(std::move(*r));
  return out;
}

}  // namespace online
