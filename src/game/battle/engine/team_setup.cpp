/*
 * Turns a team of any size, or a random draw of hero IDs, into the fixed five places a battle
 * works on. makeRow consumes its vector and returns a new row, while fillRow copies onto an
 * existing one; both log a wrong team size and then trim or pad. The draws shuffle the numbers 1
 * to n through the caller's Dice and cut windows of five from the result.
 */
#include "game/battle/engine/team_setup.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "platform/system/log.h"

namespace battle {

namespace {

velk::Hero fallenStandIn() {
  velk::Hero hero;
  hero.ID = 0;
  hero.xl = 0;
  hero.xlsx = 0;
  hero.wd = 0;
  hero.wshj = 0;
  return hero;  // every remaining cooldown absent: never ready
}

// Throws std::out_of_range when fewer than five entries follow `from`; from = 5 reads indexes 5 to
// 9.
std::array<int, kRowSize> window(const std::vector<int>& order, std::size_t from) {
  std::array<int, kRowSize> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = order.at(from + i);
  return ids;
}

// Only logs: dropping and filling are left to the index checks of the callers.
void reportTeamSize(std::size_t size, std::string_view rowName) {
  if (size != static_cast<std::size_t>(kRowSize)) {
    platform::debugLog("battle: the " + std::string(rowName) + " row has " + std::to_string(size) +
                       " heroes, not 5; using the first 5 and filling any gap with fallen stand-ins");
  }
}

}  // namespace

Row makeRow(std::vector<velk::Hero> heroes, std::string_view rowName) {
  reportTeamSize(heroes.size(), rowName);
  // Each card's record is moved straight into its place.
  const auto card = [&heroes](std::size_t i) { return i < heroes.size() ? std::move(heroes[i]) : fallenStandIn(); };
  // The index sequence expands to card(0) to card(4), so each record is moved from at most once.
  return [&card]<std::size_t... I>(std::index_sequence<I...>) { return Row{card(I)...}; }(
      std::make_index_sequence<kRowSize>());
}

void fillRow(Row& row, const std::vector<velk::Hero>& heroes, std::string_view rowName) {
  reportTeamSize(heroes.size(), rowName);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i < heroes.size()) {
      row[i] = heroes[i];  // assigned member by member, onto the texts' storage
    } else {
      row[i] = fallenStandIn();
    }
  }
}

void clearInvincibility(Row& row) {
  for (velk::Hero& hero : row) hero.wd = 0;
}

void addTierBonus(Row& row, const TierBonus& bonus) {
  if (bonus.xl == 0 && bonus.fq == 0 && bonus.wlsh == 0) return;
  for (velk::Hero& hero : row) {
    // Life and cap rise together, which keeps the damage taken: 80 of 100 with a bonus of 20
    // becomes 100 of 120.
    hero.xl += bonus.xl;
    hero.xlsx += bonus.xl;
    hero.fq += bonus.fq;
    hero.wlsh += bonus.wlsh;
  }
}

std::vector<int> randomOrder(int n, Dice& dice) {
  std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
  std::iota(order.begin(), order.end(), 1);
  // For n of 1 or less the loop makes no draw, and the order holds one entry or none.
  for (int i = n - 1; i > 0; --i) {
    int j = dice.position(i + 1);
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  }
  return order;
}

std::array<int, kRowSize> drawLeagueOpponentIds(Dice& dice) { return window(randomOrder(111, dice), 5); }

std::pair<std::array<int, kRowSize>, std::array<int, kRowSize>> drawQuickMatchIds(Dice& dice) {
  std::vector<int> order = randomOrder(25, dice);
  // Both windows come from one shuffle without repeats, so no hero can stand in both rows.
  return {window(order, 0), window(order, 5)};
}

}  // namespace battle
