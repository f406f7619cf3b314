#include "platform/store/store.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/store/instance_lock.h"
#include "platform/store/salvage.h"
#include "platform/store/sqlite_db.h"
#include "platform/system/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The companions a SQLite database may leave beside its file.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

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

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// The first NAME.sqlite.corrupt-N that does not exist yet.
fs::path freeCorruptName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !ec) return candidate;
  }
}

}  // namespace

Store::Store(std::string name, fs::path dir) : name_(std::move(name)), file_(dir / (name_ + ".sqlite")) {
  open();
}

Store::~Store() = default;

void Store::open() {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) {
    debugLog("store ", name_, ": cannot make folder ", file_.parent_path(), ": ", ec.message(),
             "; values will not be kept");
    return;
  }
  lock_ = InstanceLock::acquire(file_.parent_path() / (name_ + ".lock"));
  OpenResult result = tryOpen();
  if (result == OpenResult::Unreadable) {
    // The file belongs to the game that holds the lock: never moved from under it.
    const std::optional<fs::path> aside = heldElsewhere() ? std::nullopt : moveAside();
    result = aside ? tryOpen() : OpenResult::Failed;
    if (aside) result = recoverFrom(*aside, result);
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
  if (db_->exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)") &&
      // Damaged values set aside before anything overwrote them: the bytes as
      // they were stored (any type, NULL included) and when they were set aside.
      db_->exec("CREATE TABLE IF NOT EXISTS damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL)")) {
    return OpenResult::Ok;
  }
  const int code = db_->lastCode();
  const std::string message = db_->lastMessage();
  if (isWriteTrouble(code)) {
    // Why, even for a store that cannot be used: rows brought back into a
    // new store are then read from memory, and the player is told why.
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

// "table" for the kv table; nullopt when there is no kv at all.
Store::OpenResult Store::checkLayout() {
  // A kv of another shape (or a view) is not ours to read: treat it as damage.
  const std::optional<std::string> kind = kvKind(*db_);
  if (!kind) return OpenResult::Ok;  // a new file: the table is made next
  if (*kind != "table") return OpenResult::Unreadable;
  if (db_->prepare("SELECT key, value FROM kv").valid()) return OpenResult::Ok;
  return db_->lastCode() == SQLITE_ERROR ? OpenResult::Unreadable : failure("read");
}

Store::OpenResult Store::failure(std::string_view step) {
  const int code = db_->lastCode();
  debugLog("store ", name_, ": ", step, " of ", file_, " failed: ", db_->lastMessage());
  return isDamage(code) ? OpenResult::Unreadable : OpenResult::Failed;
}

std::optional<fs::path> Store::moveAside() {
  db_.reset();
  const fs::path target = freeCorruptName(file_);
  std::error_code ec;
  fs::rename(file_, target, ec);
  if (ec) {
    debugLog("store ", name_, ": cannot move the unreadable ", file_, " aside: ", ec.message());
    return std::nullopt;
  }
  // A journal left beside the old file belongs to it, not to the new one.
  for (std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file_, suffix);
    if (fs::exists(companion, ec)) fs::rename(companion, withSuffix(target, suffix), ec);
  }
  debugLog("store ", name_, ": moved the unreadable ", file_, " to ", target, "; starting anew");
  return target;
}

// Brings every row that can still be read from the moved file into the new
// store, bytes as they were, in one transaction: a damaged value stays
// damaged and is treated as any other. When they cannot be written (the
// disk is full, say) the run reads them from memory as a store that cannot
// be written, and the moved file goes back in place of the new store, so
// that the next start sets it aside and brings its rows back again.
// Answers what the store runs as.
Store::OpenResult Store::recoverFrom(const fs::path& setAside, OpenResult opened) {
  recovery_ = Recovery{setAside, {}, true};
  const Salvage salvage = salvageStoreFile(setAside);
  if (salvage.values.empty() && salvage.damaged.empty()) return opened;
  std::set<std::string> keys;
  for (const auto& row : salvage.values) keys.insert(row.key);
  recovery_->keys.assign(keys.begin(), keys.end());
  if (opened == OpenResult::Ok && !unwritable_ && writeRecovered(salvage)) {
    debugLog("store ", name_, ": brought back ", keys.size(), " values from ", setAside);
    return OpenResult::Ok;
  }
  const std::string why = unwritable_ ? *unwritable_ : writeTroubleOf(db_->lastCode(), db_->lastMessage());
  debugLog("store ", name_, ": bringing back the values of ", setAside, " failed (", why, "); ", keys.size(),
           " values are read from memory and none is written in this run");
  if (db_->inTransaction()) db_->exec("ROLLBACK");
  for (const SalvagedValue& row : salvage.values) recoveredInMemory_[row.key] = row.bytes;
  recovery_->written = false;
  putBack(setAside);
  unwritable_ = why;
  return OpenResult::Ok;
}

// The new store holds none of the moved file's rows: the file is renamed
// back over it (never written), so that exactly one file holds the career.
// A journal the new store left would be taken for the old file's, so the
// file then stays where it was moved.
void Store::putBack(const fs::path& setAside) {
  db_.reset();
  std::error_code ec;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (fs::exists(withSuffix(file_, suffix), ec)) {
      debugLog("store ", name_, ": the new store left ", withSuffix(file_, suffix), "; ", setAside, " stays aside");
      return;
    }
  }
  fs::rename(setAside, file_, ec);
  if (ec) {
    debugLog("store ", name_, ": cannot put ", setAside, " back: ", ec.message());
    return;
  }
  recovery_->setAside = file_;
  debugLog("store ", name_, ": put ", setAside, " back as ", file_, " to be brought back at the next start");
}

bool Store::writeRecovered(const Salvage& salvage) {
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  {
    auto value = db_->prepare(kUpsertValue);
    auto damaged = db_->prepare("INSERT INTO damaged(key, bytes, at) VALUES(?1, ?2, ?3)");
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
  return db_->exec("COMMIT");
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
