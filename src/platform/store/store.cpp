#include "platform/store/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/store/instance_lock.h"
#include "platform/store/salvage.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/store_files.h"
#include "platform/store/store_schema.h"
#include "platform/system/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

namespace files = storefiles;

// Where a salvage is built before it takes the store's name.
constexpr std::string_view kSalvageSuffix = ".salvage";
constexpr std::string_view kSetAsideInfix = ".corrupt-";

bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Codes that say the file cannot be written now, rather than that it is
// damaged or that the statement is wrong.
bool isWriteTrouble(int code) {
  switch (code) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR: return true;
    default: return false;
  }
}

// Why a write failed, for the line that tells the player.
std::string writeTroubleOf(int code, const std::string& message) {
  switch (code) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the file or its folder is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds a write lock on it";
    default: return message;
  }
}

// Writes a value under its key, replacing the row that is there.
constexpr const char* kUpsertValue =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool makeTablesOf(SqliteDb& db) { return db.exec(storeschema::kMakeKv) && db.exec(storeschema::kMakeDamaged); }

// The N of every NAME.sqlite.corrupt-N beside the file (not of their companions).
std::vector<int> setAsideNumbers(const fs::path& file) {
  std::vector<int> numbers;
  const std::string prefix = file.filename().string() + std::string(kSetAsideInfix);
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    numbers.push_back(std::stoi(digits));
  }
  return numbers;
}

fs::path setAsideName(const fs::path& file, int n) {
  return files::withSuffix(file, std::string(kSetAsideInfix) + std::to_string(n));
}

// The newest file set aside beside the store's file: the highest N.
std::optional<fs::path> newestSetAside(const fs::path& file) {
  const std::vector<int> numbers = setAsideNumbers(file);
  if (numbers.empty()) return std::nullopt;
  return setAsideName(file, *std::max_element(numbers.begin(), numbers.end()));
}

// The name after the newest NAME.sqlite.corrupt-N.
fs::path freeSetAsideName(const fs::path& file) {
  const std::vector<int> numbers = setAsideNumbers(file);
  return setAsideName(file, numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1);
}

// The rows of a salvage, in one transaction.
bool writeSalvage(SqliteDb& db, const Salvage& salvage) {
  if (!db.exec("BEGIN IMMEDIATE")) return false;
  {
    auto value = db.prepare(kUpsertValue);
    auto damaged = db.prepare("INSERT INTO damaged(key, bytes, at) VALUES(?1, ?2, ?3)");
    if (!value.valid() || !damaged.valid()) return false;
    for (const SalvagedValue& row : salvage.values) {
      value.reset();
      if (!value.bind(1, row.key) || !value.bindBytes(2, row.bytes) || value.step() != SQLITE_DONE) return false;
    }
    for (const SalvagedDamage& row : salvage.damaged) {
      damaged.reset();
      if (!damaged.bind(1, row.key) || !damaged.bindBytes(2, row.bytes) || !damaged.bind(3, row.at) ||
          damaged.step() != SQLITE_DONE)
        return false;
    }
  }
  return db.exec("COMMIT");
}

std::vector<std::string> keysOf(const Salvage& salvage) {
  std::set<std::string> keys;
  for (const auto& row : salvage.values) keys.insert(row.key);
  return {keys.begin(), keys.end()};
}

}  // namespace

Store::Store(std::string name, fs::path dir) : name_(std::move(name)), file_(dir / (name_ + ".sqlite")) {
  open();
}

Store::~Store() = default;

void Store::open() {
  std::error_code ec;
  if (!files::makeFolders(file_.parent_path(), ec)) {
    debugLog("store ", name_, ": cannot make folder ", file_.parent_path(), ": ", ec.message(),
             "; values will not be kept");
    return;
  }
  lock_ = InstanceLock::acquire(file_.parent_path() / (name_ + ".lock"));
  OpenResult result = tryOpen();
  // The file belongs to the game that holds the lock: never moved or
  // replaced from under it.
  if (!heldElsewhere()) {
    if (result == OpenResult::Unreadable) {
      db_.reset();
      result = bringBack(salvageStoreFile(file_), file_);
    } else if (result == OpenResult::Ok) {
      result = finishUnfinishedSalvage();
    }
  }
  if (result != OpenResult::Ok) {
    db_.reset();
    unwritable_.reset();
    debugLog("store ", name_, ": cannot use ", file_, "; values will not be kept");
  }
}

Store::OpenResult Store::tryOpen() {
  unwritable_.reset();
  db_ = std::make_unique<SqliteDb>(file_);
  if (db_->openCode() != SQLITE_OK) return failure("open");
  // A rollback journal with full syncs: a commit is all or nothing, and a
  // finished flush survives a power cut.
  if (!db_->exec("PRAGMA journal_mode=DELETE") || !db_->exec("PRAGMA synchronous=FULL")) {
    return failure("set up");
  }
  const auto check = db_->queryText("PRAGMA quick_check");
  if (!check) return failure("check");
  if (*check != "ok") {
    debugLog("store ", name_, ": ", file_, " is damaged: ", *check);
    return OpenResult::Unreadable;
  }
  // A file of another shape is set aside as it is, before anything is added to it.
  if (const OpenResult layout = checkLayout(); layout != OpenResult::Ok) return layout;
  if (const OpenResult made = makeTables(); made != OpenResult::Ok) return made;
  if (!unwritable_ && !heldElsewhere()) probeWriting();
  return OpenResult::Ok;
}

// The kv table and the side table, made when missing. A store whose tables
// cannot be made still reads, as one that cannot be written, when its kv
// table is there.
Store::OpenResult Store::makeTables() {
  if (makeTablesOf(*db_)) return OpenResult::Ok;
  const int code = db_->lastCode();
  const std::string message = db_->lastMessage();
  if (isWriteTrouble(code)) {
    unwritable_ = writeTroubleOf(code, message);
    if (kvKind(*db_) == "table") {
      cannotWrite(code, message);
      return OpenResult::Ok;
    }
  }
  debugLog("store ", name_, ": create table of ", file_, " failed: ", message);
  return isDamage(code) ? OpenResult::Unreadable : OpenResult::Failed;
}

// Writing is tried once when the store opens, keeping nothing: a table made
// in a transaction that is rolled back needs the write lock, a journal
// beside the file and room for it, as every flush does.
void Store::probeWriting() {
  const bool wrote = db_->exec("BEGIN IMMEDIATE") && db_->exec("CREATE TABLE write_probe(x)");
  const int code = db_->lastCode();
  const std::string message = db_->lastMessage();
  if (db_->inTransaction()) db_->exec("ROLLBACK");
  if (!wrote && isWriteTrouble(code)) cannotWrite(code, message);
}

void Store::cannotWrite(int code, const std::string& message) {
  unwritable_ = writeTroubleOf(code, message);
  debugLog("store ", name_, ": ", file_, " cannot be written (", message,
           "); its values are read and none is written in this run");
}

// A kv of another shape (or a view) is not ours to read: the file is taken
// for a damaged one. Nor is anything but a table under the side table's name
// (in any letter case: SQLite's names know none).
Store::OpenResult Store::checkLayout() {
  const std::optional<std::string> kind = kvKind(*db_);
  if (kind && *kind != "table") return OpenResult::Unreadable;
  if (kind && !db_->prepare("SELECT key, value FROM kv").valid())
    return db_->lastCode() == SQLITE_ERROR ? OpenResult::Unreadable : failure("read");
  const std::optional<std::string> sideKind =
      db_->queryText("SELECT type FROM sqlite_schema WHERE name = 'damaged' COLLATE NOCASE");
  if (sideKind && *sideKind != "table") return OpenResult::Unreadable;
  if (sideKind) setAsideOtherSideTable();
  return OpenResult::Ok;
}

// A side table of another shape (other columns, a constraint, an index or a
// trigger of its own) would refuse the copies of damaged values, and with
// them every save that overwrites one: it is renamed, rows and all, and a
// new one is made in its place.
void Store::setAsideOtherSideTable() {
  const auto sql =
      db_->queryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'damaged' COLLATE NOCASE");
  const auto extras = db_->queryText(
      "SELECT count(*) FROM sqlite_schema WHERE tbl_name = 'damaged' COLLATE NOCASE AND type <> 'table'");
  if (sql == std::optional<std::string>(storeschema::kDamagedSql) && extras == std::optional<std::string>("0")) return;
  if (heldElsewhere()) return;  // not this game's to change
  std::string renamed;
  for (int n = 1; renamed.empty(); ++n) {
    const std::string candidate = "damaged_other_shape_" + std::to_string(n);
    auto taken = db_->prepare("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    if (!taken.valid() || !taken.bind(1, candidate)) return;
    if (taken.step() == SQLITE_DONE) renamed = candidate;
  }
  const std::string rename = "ALTER TABLE damaged RENAME TO " + renamed;
  if (!db_->exec(rename.c_str())) {
    debugLog("store ", name_, ": the side table of ", file_, " has another shape and cannot be renamed: ",
             db_->lastMessage());
    return;
  }
  debugLog("store ", name_, ": the side table of ", file_, " has another shape (", sql.value_or("?"),
           "); renamed to ", renamed, " with its rows, and a new one made");
}

Store::OpenResult Store::failure(std::string_view step) {
  const int code = db_->lastCode();
  debugLog("store ", name_, ": ", step, " of ", file_, " failed: ", db_->lastMessage());
  return isDamage(code) ? OpenResult::Unreadable : OpenResult::Failed;
}

// A store without values beside a set-aside file that holds some: a start
// that was killed while it brought them back (the store then missing, or
// left empty by an earlier build). They are brought back again, from the
// newest set-aside file only: an older one was brought back before and
// played on since.
Store::OpenResult Store::finishUnfinishedSalvage() {
  {
    auto any = db_->prepare("SELECT 1 FROM kv LIMIT 1");
    if (!any.valid() || any.step() != SQLITE_DONE) return OpenResult::Ok;
  }
  const std::optional<fs::path> aside = newestSetAside(file_);
  if (!aside) return OpenResult::Ok;
  Salvage salvage = salvageStoreFile(*aside);
  if (salvage.values.empty()) return OpenResult::Ok;
  debugLog("store ", name_, ": ", file_, " holds no values but ", *aside, " does; bringing them back again");
  db_.reset();
  return bringBack(salvage, *aside);
}

// Brings the rows of a damaged file (the store's own, or one set aside)
// back as they were stored: they go into a new store beside it, committed
// and synced, which only then takes the store's name, the damaged file set
// aside first when it still has that name. A start killed at any step
// leaves the damaged file in place, or set aside beside a store without
// values, and the next start brings the rows back again. When they cannot
// be written (the disk is full, say) the run reads them from memory as a
// store that cannot be written, and the damaged file stays where it is.
// Answers what the store runs as.
Store::OpenResult Store::bringBack(const Salvage& salvage, const fs::path& source) {
  recovery_ = Recovery{source, keysOf(salvage), true};
  const fs::path built = files::withSuffix(file_, kSalvageSuffix);
  // A store found unwritable (a write lock that another program holds, say)
  // is not replaced under it: its rows are read from memory.
  std::string why = unwritable_.value_or("");
  if (!unwritable_ && buildSalvage(built, salvage, why) && swapIn(built, why)) {
    debugLog("store ", name_, ": brought back ", recovery_->keys.size(), " values from ", recovery_->setAside);
    return tryOpen();
  }
  files::removeWithCompanions(built);
  debugLog("store ", name_, ": bringing back the values of ", recovery_->setAside, " failed (", why, "); ",
           recovery_->keys.size(), " values are read from memory and none is written in this run");
  for (const SalvagedValue& row : salvage.values) recoveredInMemory_[row.key] = row.bytes;
  recovery_->written = false;
  unwritable_ = why;
  return OpenResult::Ok;
}

// A new store at `built` holding the rows, synced with its folder. What a
// killed start left there is thrown away first: the damaged file it was
// built from is still there.
bool Store::buildSalvage(const fs::path& built, const Salvage& salvage, std::string& why) {
  if (!files::removeWithCompanions(built)) {
    why = "an earlier salvage cannot be removed";
    return false;
  }
  {
    SqliteDb db(built);
    const bool opened = db.openCode() == SQLITE_OK && db.exec("PRAGMA journal_mode=DELETE") &&
                        db.exec("PRAGMA synchronous=FULL");
    const bool made = opened && makeTablesOf(db);
    if (opened && !made) debugLog("store ", name_, ": create table of ", built, " failed: ", db.lastMessage());
    if (!made || !writeSalvage(db, salvage)) {
      why = writeTroubleOf(db.lastCode(), db.lastMessage());
      return false;
    }
  }
  if (files::hasCompanion(built) || !files::syncFile(built) || !files::syncFolder(built.parent_path())) {
    why = "the salvaged store cannot be synced";
    return false;
  }
  return true;
}

// The salvage takes the store's name; a damaged file under that name is set
// aside first. No journal may lie beside the name: it would be taken for
// the new file's.
bool Store::swapIn(const fs::path& built, std::string& why) {
  if (recovery_->setAside == file_) {
    const std::optional<fs::path> aside = moveAside(why);
    if (!aside) return false;
    recovery_->setAside = *aside;
  }
  if (files::hasCompanion(file_)) {
    why = "a journal lies beside " + file_.string();
    return false;
  }
  std::error_code ec;
  files::beforeChange("rename");
  fs::rename(built, file_, ec);
  if (ec) {
    why = "cannot rename " + built.string() + ": " + ec.message();
    return false;
  }
  files::syncFolder(file_.parent_path());
  return true;
}

// The damaged file and its companions go to NAME.sqlite.corrupt-N, the
// companions first: a start killed between the two leaves the file in
// place, and the next one sets it aside under the same name, beside them.
std::optional<fs::path> Store::moveAside(std::string& why) {
  const fs::path target = freeSetAsideName(file_);
  std::error_code ec;
  for (std::string_view suffix : files::kCompanionSuffixes) {
    const fs::path companion = files::withSuffix(file_, suffix);
    if (fs::exists(companion, ec) && !files::renameNew(companion, files::withSuffix(target, suffix), ec)) break;
  }
  if (!ec) files::renameNew(file_, target, ec);
  if (ec) {
    why = "cannot move it aside: " + ec.message();
    return std::nullopt;
  }
  files::syncFolder(file_.parent_path());
  debugLog("store ", name_, ": moved the unreadable ", file_, " to ", target);
  return target;
}

StoredValue decodeStoredValue(std::optional<std::string_view> text) {
  StoredValue out;
  out.state = StoredValue::State::Damaged;
  if (!text) {
    out.why = "SQL NULL";
    return out;
  }
  out.bytes = std::string(*text);
  if (text->size() > kMaxStoredValueBytes) {
    out.why = std::to_string(text->size()) + " bytes, above the cap of " + std::to_string(kMaxStoredValueBytes);
    return out;
  }
  if (std::optional<Value> value = decodeJson(*text)) {
    if (value->isAbsent()) {
      out.why = "the absent tag alone";
      return out;
    }
    out.state = StoredValue::State::Readable;
    out.value = std::move(*value);
    out.bytes.reset();
    return out;
  }
  out.why = "malformed text";
  out.value = salvageJson(*text);
  return out;
}

Value Store::get(std::string_view key) const {
  StoredValue stored = read(key);
  return stored.damaged() ? Value() : std::move(stored.value);
}

StoredValue Store::read(std::string_view key) const {
  if (auto it = staged_.find(key); it != staged_.end()) {
    StoredValue out;
    if (!it->second.isAbsent()) out.state = StoredValue::State::Readable;
    out.value = it->second;
    return out;
  }
  if (auto it = recoveredInMemory_.find(key); it != recoveredInMemory_.end()) {
    StoredValue stored = decodeStoredValue(it->second);
    if (stored.damaged()) reportDamage(key, stored);
    return stored;
  }
  return db_ ? readStored(key) : StoredValue();
}

bool Store::has(std::string_view key) const {
  if (auto it = staged_.find(key); it != staged_.end()) return !it->second.isAbsent();
  if (recoveredInMemory_.count(key)) return true;
  if (!db_) return false;
  auto query = db_->prepare("SELECT 1 FROM kv WHERE key = ?1");
  return query.valid() && query.bind(1, key) && query.step() == SQLITE_ROW;
}

StoredValue Store::readStored(std::string_view key) const {
  auto query = db_->prepare("SELECT value FROM kv WHERE key = ?1");
  const int code = query.valid() && query.bind(1, key) ? query.step() : db_->lastCode();
  if (code == SQLITE_ROW) {
    StoredValue stored = decodeStoredValue(query.text(0));
    if (stored.damaged()) reportDamage(key, stored);
    return stored;
  }
  if (code != SQLITE_DONE) debugLog("store ", name_, ": reading key \"", key, "\" failed: ", db_->lastMessage());
  return StoredValue();
}

void Store::reportDamage(std::string_view key, const StoredValue& value) const {
  const bool kept = db_ && keepDamaged(key);
  debugLog("store ", name_, ": the value under key \"", key, "\" is damaged (", value.why, "); ",
           kept ? "its bytes are kept in the damaged table" : "its bytes could not be set aside yet",
           "; the key counts as present");
}

// Copies the key's stored bytes into the side table unless the same bytes
// are there already.
bool Store::keepDamaged(std::string_view key) const {
  auto copy = db_->prepare(
      "INSERT INTO damaged(key, bytes, at) SELECT key, value, strftime('%Y-%m-%dT%H:%M:%fZ', 'now') FROM kv "
      "WHERE key = ?1 AND NOT EXISTS (SELECT 1 FROM damaged d WHERE d.key = kv.key AND d.bytes IS kv.value)");
  return copy.valid() && copy.bind(1, key) && copy.step() == SQLITE_DONE;
}

// Inside the flush's transaction: a damaged value about to be overwritten or
// removed goes to the side table first.
bool Store::keepIfDamaged(std::string_view key) {
  auto query = db_->prepare("SELECT value FROM kv WHERE key = ?1");
  if (!query.valid() || !query.bind(1, key)) return false;
  const int code = query.step();
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return false;
  if (!decodeStoredValue(query.text(0)).damaged()) return true;
  return keepDamaged(key);
}

void Store::set(std::string_view key, Value v) {
  static std::atomic<std::uint64_t> writes{0};
  if (auto it = revisions_.find(key); it != revisions_.end()) {
    it->second = ++writes;
  } else {
    revisions_.emplace(std::string(key), ++writes);
  }
  if (auto it = staged_.find(key); it != staged_.end()) {
    it->second = std::move(v);
  } else {
    staged_.emplace(std::string(key), std::move(v));
  }
}

std::uint64_t Store::revision(std::string_view key) const {
  auto it = revisions_.find(key);
  return it == revisions_.end() ? 0 : it->second;
}

bool Store::heldElsewhere() const { return lock_ && lock_->takenElsewhere(); }

bool Store::flush() {
  if (staged_.empty()) return true;
  if (heldElsewhere()) {
    debugLog("store ", name_, ": in use by another running game; ", staged_.size(), " values not written");
    return false;
  }
  if (unwritable_) {
    debugLog("store ", name_, ": cannot be written in this run (", *unwritable_, "); ", staged_.size(),
             " values not written");
    return false;
  }
  if (!db_) {
    debugLog("store ", name_, ": flush of ", staged_.size(), " values failed: no database");
    return false;
  }
  if (!writeStaged()) {
    const int code = db_->lastCode();
    const std::string message = db_->lastMessage();
    debugLog("store ", name_, ": flush of ", staged_.size(), " values failed: ", message,
             "; they stay staged for the next flush");
    if (db_->inTransaction()) db_->exec("ROLLBACK");
    writeFailed(writeTroubleOf(code, message));
    return false;
  }
  staged_.clear();
  writeFailure_.clear();
  return true;
}

void Store::writeFailed(std::string why) {
  const bool first = writeFailure_.empty();
  writeFailure_ = why.empty() ? "the write failed" : std::move(why);
  if (first && writeFailureListener_) writeFailureListener_(writeFailure_);
}

bool Store::writeStaged() {
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  {
    auto upsert = db_->prepare(kUpsertValue);
    auto remove = db_->prepare("DELETE FROM kv WHERE key = ?1");
    if (!upsert.valid() || !remove.valid()) return false;
    for (const auto& [key, value] : staged_) {
      if (!keepIfDamaged(key)) return false;
      auto& statement = value.isAbsent() ? remove : upsert;
      statement.reset();
      if (!statement.bind(1, key)) return false;
      if (!value.isAbsent() && !statement.bind(2, encodeJson(value))) return false;
      if (statement.step() != SQLITE_DONE) return false;
    }
  }
  return db_->exec("COMMIT");
}

std::vector<std::string> Store::keys() const {
  std::map<std::string, bool> present;
  if (db_) {
    auto rows = db_->prepare("SELECT key FROM kv");
    while (rows.valid() && rows.step() == SQLITE_ROW) {
      if (const auto key = rows.text(0)) present[std::string(*key)] = true;
    }
  }
  for (const auto& entry : recoveredInMemory_) present[entry.first] = true;
  for (const auto& [key, value] : staged_) present[key] = !value.isAbsent();
  std::vector<std::string> out;
  for (const auto& [key, isPresent] : present) {
    if (isPresent) out.push_back(key);
  }
  return out;
}

std::vector<std::string> Store::damagedKeys() const {
  std::vector<std::string> out;
  for (const auto& key : keys())
    if (read(key).damaged()) out.push_back(key);
  return out;
}

Store::Batch Store::batch() { return Batch(*this); }

Store::Batch& Store::Batch::set(std::string_view key, Value v) {
  for (auto& entry : values_) {
    if (entry.first == key) {
      entry.second = std::move(v);
      return *this;
    }
  }
  values_.emplace_back(std::string(key), std::move(v));
  return *this;
}

bool Store::Batch::commit() {
  for (const auto& [key, value] : values_) store_->set(key, value);
  return store_->flush();
}

std::vector<std::string> Store::Batch::keys() const {
  std::vector<std::string> out;
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

fs::path defaultStoreDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "cardleague";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "cardleague";
}

}  // namespace platform
