#include "ladder_service.h"

#include <cmath>
#include <optional>

namespace ladder {

using platform::Array;
using platform::Value;

namespace {

constexpr std::size_t kMaxNameBytes = 64;
constexpr double kMaxStat = 1e9;
constexpr double kMaxTotal = 2147483647;

Answer fault(std::string description) { return {false, {}, std::move(description)}; }
Answer done() { return {true, Value(true), {}}; }

std::optional<std::string> nameArg(const Array& args, std::size_t i) {
  if (i >= args.size() || !args[i].isString()) return std::nullopt;
  const std::string& name = args[i].asString();
  if (name.empty() || name.size() > kMaxNameBytes) return std::nullopt;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  return name;
}

bool isWhole(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

// Five values from args[first..first+4]: IDs must be whole 1..111; stats
// finite, an absent or null one counting as 0.
std::optional<Five> fiveArgs(const Array& args, std::size_t first, Group group) {
  Five out{};
  for (std::size_t i = 0; i < 5; ++i) {
    const Value& v = first + i < args.size() ? args[first + i] : Value();
    if (group != Group::Ids && (v.isAbsent() || v.isNull())) continue;
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    if (group == Group::Ids ? !isWhole(n, 1, 111) : !(std::isfinite(n) && std::fabs(n) <= kMaxStat)) return std::nullopt;
    out[i] = n;
  }
  return out;
}

std::optional<double> totalArg(const Array& args, std::size_t i) {
  if (i >= args.size() || !args[i].isNumber() || !isWhole(args[i].asNumber(), 0, kMaxTotal)) return std::nullopt;
  return args[i].asNumber();
}

Value rowValue(const Row& r) {
  Array out{Value(r.name)};
  for (const Five& group : r.groups)
    for (double v : group) out.emplace_back(v);
  out.emplace_back(r.wins);
  out.emplace_back(r.losses);
  return out;
}

}  // namespace

LadderService::LadderService(const std::filesystem::path& dbFile, const std::filesystem::path& log) : db_(dbFile) {
  if (!log.empty()) log_.open(log, std::ios::app);
}

void LadderService::logCall(const std::string& target, const Array& args) {
  if (!log_.is_open()) return;
  Value line;
  line.set("call", target);
  line.set("args", args);
  log_ << platform::encodeJson(line) << '\n' << std::flush;
}

Answer LadderService::handle(const std::string& target, const Array& args) {
  std::lock_guard lock(mutex_);
  logCall(target, args);
  constexpr std::string_view service = "quelvark.";
  if (!target.starts_with(service)) return fault("unknown service in " + target);
  try {
    return dispatch(target.substr(service.size()), args);
  } catch (const std::exception& e) {
    return fault(e.what());
  }
}

Answer LadderService::dispatch(const std::string& call, const Array& args) {
  if (call == "getData") return recordSet(db_.rows());
  if (call == "read") return read(args);
  if (call == "creatphp") return create(args);
  if (call == "yxxl") return setGroup(args, Group::Life);
  if (call == "yxfq") return setGroup(args, Group::SpellPower);
  if (call == "yxwl") return setGroup(args, Group::Attack);
  if (call == "yxhj") return setGroup(args, Group::Armour);
  if (call == "uphero") return upHero(args);
  if (call == "writewin") return report(args, true);
  if (call == "writelose") return report(args, false);
  return fault("unknown call quelvark." + call);
}

// The answer of getData and read: a record set whose serverInfo holds the rows.
Answer LadderService::recordSet(const std::vector<Row>& rows) const {
  Array initialData;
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

Answer LadderService::read(const Array& args) {
  auto name = nameArg(args, 0);
  if (!name) return fault("read: the name must be 1 to 64 printable bytes");
  std::vector<Row> rows;
  if (auto own = db_.row(*name)) rows.push_back(*own);  // an unknown name answers no rows
  return recordSet(rows);
}

Answer LadderService::create(const Array& args) {
  auto name = nameArg(args, 0);
  auto ids = fiveArgs(args, 1, Group::Ids);
  if (!name || !ids) return fault("creatphp: a name and five hero IDs 1 to 111 are needed");
  if (!db_.create(*name, *ids)) return fault("the name " + *name + " is taken");
  return done();
}

Answer LadderService::setGroup(const Array& args, Group group) {
  auto name = nameArg(args, 0);
  auto values = fiveArgs(args, 1, group);
  if (!name || !values) return fault("a name and five finite stats are needed");
  if (!db_.setGroup(*name, group, *values)) return fault("no player named " + *name);
  return done();
}

Answer LadderService::upHero(const Array& args) {
  auto name = nameArg(args, 0);
  if (!name) return fault("uphero: the name must be 1 to 64 printable bytes");
  std::array<Five, 5> groups{};
  for (int g = 0; g < 5; ++g) {
    auto values = fiveArgs(args, 1 + 5 * static_cast<std::size_t>(g), static_cast<Group>(g));
    if (!values) return fault("uphero: five hero IDs 1 to 111 and finite stats are needed");
    groups[g] = *values;
  }
  db_.upsertTeam(*name, groups);
  return done();
}

// writewin: own name, own wins, opponent, opponent's losses; writelose: own
// name, own losses, opponent, opponent's wins.
Answer LadderService::report(const Array& args, bool won) {
  auto own = nameArg(args, 0), opponent = nameArg(args, 2);
  auto ownTotal = totalArg(args, 1), opponentTotal = totalArg(args, 3);
  if (!own || !opponent || !ownTotal || !opponentTotal) return fault("a report needs two names and two whole totals");
  db_.setTotal(*own, won, *ownTotal);
  db_.setTotal(*opponent, !won, *opponentTotal);
  return done();
}

}  // namespace ladder
