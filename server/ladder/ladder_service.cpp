/*
 * Answers the remoting calls by taking typed arguments out of a loosely typed list, passing them
 * to the database and wrapping the outcome as a result or a fault. A request is logged, matched by
 * its service prefix, then dispatched under the mutex, which stays held until the answer is built.
 * The argument helpers give nullopt for whatever is out of bounds, and a handler that gets one
 * returns its fault before it touches the database. Rows read back pass the same bounds before
 * they are sent.
 */
#include "ladder_service.h"

#include <optional>

#include "ladder/protocol/ladder_bounds.h"

namespace ladder {

using platform::Array;
using platform::Value;
namespace bounds = ladder::protocol;

namespace {

Answer fault(std::string description) { return {false, {}, std::move(description)}; }
Answer done() { return {true, Value(true), {}}; }

// The index is tested first, so a short argument list gives nullopt instead of a read past its
// end.
std::optional<std::string> nameArg(const Array& args, std::size_t i) {
  if (i >= args.size() || !args[i].isString() || !bounds::isLadderName(args[i].asString())) return std::nullopt;
  return args[i].asString();
}

// Whether v may stand in a group of a row: a hero ID for Ids, else a stat.
bool fitsGroup(Group group, double v) { return group == Group::Ids ? bounds::isLadderHeroId(v) : bounds::isLadderStat(v); }

// Five values from args[first..first+4]: hero IDs or stats within the row
// bounds, an absent or null stat counting as 0.
std::optional<Five> fiveArgs(const Array& args, std::size_t first, Group group) {
  Five out{};
  for (std::size_t i = 0; i < 5; ++i) {
    // The conditional copies the argument or makes an absent Value; the const reference keeps that
    // temporary alive for this pass.
    const Value& v = first + i < args.size() ? args[first + i] : Value();
    // Only stats fall back to the zeros already in out: life arguments 10, null, 30 and nothing
    // more give 10, 0, 30, 0, 0. An absent ID goes on to the number test and is refused.
    if (group != Group::Ids && (v.isAbsent() || v.isNull())) continue;
    if (!v.isNumber()) return std::nullopt;
    if (!fitsGroup(group, v.asNumber())) return std::nullopt;
    out[i] = v.asNumber();
  }
  return out;
}

std::optional<double> totalArg(const Array& args, std::size_t i) {
  if (i >= args.size() || !args[i].isNumber() || !bounds::isLadderTotal(args[i].asNumber())) return std::nullopt;
  return args[i].asNumber();
}

// A stored row the game can use (rows stored before the bounds held may not be).
bool usable(const Row& r) {
  if (!bounds::isLadderName(r.name) || !bounds::isLadderTotal(r.wins) || !bounds::isLadderTotal(r.losses)) return false;
  // g is both the index into groups and the Group its values are judged by, so this relies on the
  // enum's order: Ids at 0, the stats at 1 to 4.
  for (int g = 0; g < 5; ++g)
    for (double v : r.groups[g])
      if (!fitsGroup(static_cast<Group>(g), v)) return false;
  return true;
}

// Flattens the row by position: the name at 0, group g at 1 + 5g to 5 + 5g, wins at 26, losses at
// 27. The values carry no labels, so reordering Group or these appends changes what a reader sees.
Value rowValue(const Row& r) {
  Array out{Value(r.name)};
  for (const Five& group : r.groups)
    for (double v : group) out.emplace_back(v);
  out.emplace_back(r.wins);
  out.emplace_back(r.losses);
  return out;
}

// The answer of getData and read: a record set whose serverInfo holds the rows.
Answer recordSet(const std::vector<Row>& rows) {
  Array initialData;
  initialData.reserve(rows.size());
  for (const Row& r : rows) initialData.push_back(rowValue(r));
  Value info;
  info.set("totalCount", static_cast<double>(rows.size()));
  info.set("initialData", std::move(initialData));
  info.set("cursor", 1);
  info.set("serviceName", "PageAbleResult");
  info.set("version", 1);
  Value set;
  set.set("serverInfo", std::move(info));
  return {true, std::move(set), {}};
}

constexpr const char* kNameRule = "the name must be valid UTF-8 of 1 to 16 characters, no control characters, not only spaces";

}  // namespace

LadderService::LadderService(const std::filesystem::path& dbFile, const std::filesystem::path& log,
                             std::chrono::milliseconds staleAfter)
    : log_(log), db_(dbFile, staleAfter) {}

Answer LadderService::handle(const std::string& target, const Array& args) {
  // Logged ahead of the checks, so calls refused below are logged too.
  log_.write(target, args);
  constexpr std::string_view service = "quelvark.";
  if (!target.starts_with(service)) return fault("unknown service");
  // Held through the whole dispatch, because the database takes one thread at a time; a
  // std::exception thrown there becomes a fault for this caller.
  std::lock_guard lock(mutex_);
  try {
    // The prefix is 9 characters long, so quelvark.read is dispatched as read.
    return dispatch(target.substr(service.size()), args);
  } catch (const std::exception& e) {
    return fault(e.what());
  }
}

Answer LadderService::dispatch(const std::string& call, const Array& args) {
  if (call == "getData") return list();
  if (call == "read") return read(args);
  if (call == "creatphp") return create(args);
  if (call == "yxxl") return setGroup(args, Group::Life);
  if (call == "yxfq") return setGroup(args, Group::SpellPower);
  if (call == "yxwl") return setGroup(args, Group::Attack);
  if (call == "yxhj") return setGroup(args, Group::Armour);
  if (call == "uphero") return upHero(args);
  if (call == "writewin") return report(args, true);
  if (call == "writelose") return report(args, false);
  return fault("unknown call");
}

// The filter goes into the query, so an unusable row does not use up one of the listed places.
Answer LadderService::list() { return recordSet(db_.leaders(kMaxListedRows, usable)); }

Answer LadderService::read(const Array& args) {
  auto name = nameArg(args, 0);
  if (!name) return fault(std::string("read: ") + kNameRule);
  std::vector<Row> rows;
  // A registered row outside the bounds is answered the same way: a successful record set with
  // totalCount 0.
  if (auto own = db_.row(*name); own && usable(*own)) rows.push_back(*own);  // an unknown name answers no rows
  return recordSet(rows);
}

Answer LadderService::create(const Array& args) {
  auto name = nameArg(args, 0);
  if (!name) return fault(std::string("creatphp: ") + kNameRule);
  auto ids = fiveArgs(args, 1, Group::Ids);
  if (!ids) return fault("creatphp: five hero IDs 1 to 110 are needed");
  // UnderWay leaves the switch for the fault below it, which tells the caller how long the name
  // stays held.
  switch (db_.create(*name, *ids)) {
    case Start::Started: return done();
    case Start::Registered: return fault("the name " + *name + " is taken");
    case Start::UnderWay: break;
  }
  return fault("the name " + *name + " is being registered; it is free again once that registration has had no call for " +
               staleText());
}

Answer LadderService::setGroup(const Array& args, Group group) {
  auto name = nameArg(args, 0);
  if (!name) return fault(kNameRule);
  auto values = fiveArgs(args, 1, group);
  if (!values) return fault("five finite stats within 10000000 are needed");
  switch (db_.setGroup(*name, group, *values)) {
    case StatWrite::Stored: return done();
    case StatWrite::Lapsed: break;
    case StatWrite::NoneUnderWay: return fault("no registration of " + *name + " is under way");
  }
  return fault("the registration of " + *name + " lapsed after " + staleText() + " without a call; start it again");
}

std::string LadderService::staleText() const {
  // Whole seconds are worded as seconds: 30000 ms gives "30 s", while 1500 ms stays "1500 ms".
  const auto ms = db_.staleAfter().count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

Answer LadderService::upHero(const Array& args) {
  auto name = nameArg(args, 0);
  if (!name) return fault(std::string("uphero: ") + kNameRule);
  std::array<Five, 5> groups{};
  for (int g = 0; g < 5; ++g) {
    // Group g starts at argument 1 + 5g: IDs at 1 to 5, life at 6 to 10, armour at 21 to 25. The
    // row is replaced only after all five groups have passed.
    auto values = fiveArgs(args, 1 + 5 * static_cast<std::size_t>(g), static_cast<Group>(g));
    if (!values) return fault("uphero: five hero IDs 1 to 110 and finite stats within 10000000 are needed");
    groups[g] = *values;
  }
  if (!db_.replaceTeam(*name, groups)) return fault("no registered player named " + *name);
  return done();
}

// writewin: own name, own wins, opponent, opponent's losses; writelose: own
// name, own losses, opponent, opponent's wins.
Answer LadderService::report(const Array& args, bool won) {
  auto own = nameArg(args, 0), opponent = nameArg(args, 2);
  auto ownTotal = totalArg(args, 1), opponentTotal = totalArg(args, 3);
  if (!own || !opponent || !ownTotal || !opponentTotal) return fault("a report needs two names and two whole totals");
  if (!db_.setTotals(*own, *ownTotal, *opponent, *opponentTotal, won)) return fault("a report names a player who is not registered");
  return done();
}

}  // namespace ladder
