#pragma once
// A ladder row as the ladder service answers it, checked before use: 28
// values by position (0 the online name; 1-5 hero IDs; 6-10 life; 11-15 spell
// power; 16-20 attack; 21-25 armour; 26 wins; 27 losses). A row that does not
// hold what a player could have uploaded (the bounds the ladder server keeps
// too) is refused with a debug line.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace online {

struct LadderRow {
  std::string name;
  std::array<int, 5> ids{};
  std::array<double, 5> xl{}, fq{}, wlsh{}, hj{};
  int wins = 0, losses = 0;
};

// What is wrong with `row`, or nullptr when it is a usable row, then held in
// `out`. Numbers sent as numeric text are read as numbers.
const char* checkLadderRow(const platform::Value& row, LadderRow& out);

// The row, or nullopt (with a debug line naming what is wrong).
std::optional<LadderRow> readLadderRow(const platform::Value& row);

// The rows of a getData or read answer (its serverInfo.initialData), bad rows
// left out with a debug line each, up to the log's limit for one value and a
// count of the rest; empty when the answer holds none.
std::vector<LadderRow> ladderRows(const platform::Value& answer);

}  // namespace online
