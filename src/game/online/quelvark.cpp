/*
 * Builds the argument list of each ladder call and hands it, with the caller's two handlers, to
 * one remoting connection. Hero stats travel as lists of five numbers made by rosterField, which
 * takes a member pointer to choose the stat. The registration calls share sendField for one such
 * list, while uphero joins five of them. holdsTeam compares a ladder row with lists from the same
 * function, so both sides follow the same rules for gaps.
 */
#include "game/online/quelvark.h"

#include <array>
#include <cmath>

#include "game/online/ladder_settings.h"

namespace online {

using platform::Array;
using platform::Value;
using velk::Hero;
using velk::Num;

namespace {

Array nameThen(const std::string& name, const Array& values) {
  Array args{Value(name)};
  args.insert(args.end(), values.begin(), values.end());
  return args;
}

// The row's values of one group against the values sent for it.
template <class T>
bool sameValues(const std::array<T, 5>& values, const Array& sent) {
  // Reads sent without a length check, so it needs at least five entries, which rosterField
  // supplies. The comparison is exact, and a NaN never matches.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!(static_cast<double>(values[i]) == sent[i].asNumber())) return false;
  return true;
}

}  // namespace

Array rosterField(const std::vector<Hero>& roster, Num Hero::*field) {
  Array out;
  // Runs over five slots whatever the roster's size: with three heroes the last two entries are 0,
  // and a sixth hero is left out.
  for (std::size_t slot = 0; slot < 5; ++slot) {
    const Num v = slot < roster.size() ? roster[slot].*field : Num();
    // A value that is present but not finite also goes out as 0.
    out.emplace_back(v.present() && v.isFinite() ? v.value() : 0.0);
  }
  return out;
}

bool holdsTeam(const LadderRow& row, const std::vector<Hero>& roster) {
  return sameValues(row.ids, rosterField(roster, &Hero::ID)) && sameValues(row.xl, rosterField(roster, &Hero::xl)) &&
         sameValues(row.fq, rosterField(roster, &Hero::fq)) && sameValues(row.wlsh, rosterField(roster, &Hero::wlsh)) &&
         sameValues(row.hj, rosterField(roster, &Hero::hj));
}

// The gateway URL is looked up for each new object, not once for the run.
quelvark::quelvark() : quelvark(ladderGatewayUrl()) {}
quelvark::quelvark(std::string gatewayUrl) : connection_(std::move(gatewayUrl)) {}

void quelvark::sendField(const char* call, const std::string& name, const std::vector<Hero>& roster, Num Hero::*field,
                         ResultHandler r, FaultHandler f) {
  connection_.callWith(call, std::move(r), std::move(f), nameThen(name, rosterField(roster, field)));
}

void quelvark::getData(ResultHandler r, FaultHandler f) { connection_.callWith("quelvark.getData", std::move(r), std::move(f), {}); }

void quelvark::read(const std::string& name, ResultHandler r, FaultHandler f) {
  connection_.callWith("quelvark.read", std::move(r), std::move(f), {Value(name)});
}

void quelvark::creatphp(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  sendField("quelvark.creatphp", name, roster, &Hero::ID, std::move(r), std::move(f));
}

void quelvark::yxxl(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  sendField("quelvark.yxxl", name, roster, &Hero::xl, std::move(r), std::move(f));
}

void quelvark::yxfq(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  sendField("quelvark.yxfq", name, roster, &Hero::fq, std::move(r), std::move(f));
}

void quelvark::yxwl(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  sendField("quelvark.yxwl", name, roster, &Hero::wlsh, std::move(r), std::move(f));
}

void quelvark::yxhj(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  sendField("quelvark.yxhj", name, roster, &Hero::hj, std::move(r), std::move(f));
}

void quelvark::uphero(const std::string& name, const std::vector<Hero>& roster, ResultHandler r, FaultHandler f) {
  Array args{Value(name)};
  // The order of this list is the order of the arguments. With the name at index 0, the IDs take 1
  // to 5, xl 6 to 10, fq 11 to 15, wlsh 16 to 20 and hj 21 to 25.
  for (Num Hero::*field : {&Hero::ID, &Hero::xl, &Hero::fq, &Hero::wlsh, &Hero::hj}) {
    const Array group = rosterField(roster, field);
    args.insert(args.end(), group.begin(), group.end());
  }
  connection_.callWith("quelvark.uphero", std::move(r), std::move(f), std::move(args));
}

// Each count follows the name it belongs to, and the caller has already raised both.
void quelvark::writewin(const std::string& own, int ownWins, const std::string& opponent, int opponentLosses,
                        ResultHandler r, FaultHandler f) {
  connection_.callWith("quelvark.writewin", std::move(r), std::move(f), {Value(own), Value(ownWins), Value(opponent), Value(opponentLosses)});
}

void quelvark::writelose(const std::string& own, int ownLosses, const std::string& opponent, int opponentWins,
                         ResultHandler r, FaultHandler f) {
  connection_.callWith("quelvark.writelose", std::move(r), std::move(f), {Value(own), Value(ownLosses), Value(opponent), Value(opponentWins)});
}

}  // namespace online
