#pragma once
// The save store: named values that outlive the run, kept in one SQLite
// database NAME.sqlite (table kv(key TEXT PRIMARY KEY, value TEXT), values as
// compact JSON text).
//
// set() stages a value in memory and get() sees it at once; otherwise get()
// reads the file, so two stores of one name agree after a flush. flush() writes
// every staged value in one transaction, so the file always holds either the
// state before a flush or the state after it, even when the process dies in
// the middle. What is not flushed is lost at the end of the run.
//
// Damaged data never stops the game and is never destroyed. A stored value
// that cannot be read (SQL NULL, malformed or cut-off text, nesting deeper
// than the codec reads, a text above kMaxStoredValueBytes, the absent tag
// alone) is damaged: its key still counts as present, get() gives absent for
// it, read() says so and gives what could still be read, the debug log names
// the key, and its original bytes are copied into the side table
// damaged(key, bytes, at) of the same database before anything overwrites
// them (a side table of another shape is renamed damaged_other_shape_N,
// its rows kept, and a new one made). A file that is not a readable
// database is brought back: every row that can still be read from it goes
// into a new store built beside it (NAME.sqlite.salvage), committed and
// synced, which only then takes the store's name, the damaged file moved
// aside first (NAME.sqlite.corrupt-N, never deleted; recovery() tells what
// came back). A start killed at any step leaves the damaged file in place,
// or set aside beside a store without values, and a store without values
// beside a set-aside file that holds some (the newest one) brings them back
// again. When the rows cannot be written (a full disk), the run reads them
// from memory as a store that cannot be written, and the damaged file stays
// where it is, unchanged, to be brought back at the next start. When the
// folder cannot be used at all the store keeps its values in memory and
// every flush reports failure.
//
// A store that can be read but not written (a read-only file or folder, a
// full disk, a write lock that does not clear) is found out when it opens:
// it reads the saved values as usual, and every flush refuses for the run
// (unwritable() says why). A write that fails later (the disk fills up
// during the run) keeps the staged values for the next flush, which tries
// again; the write-failure listener hears of it once each time saving
// stops working.
//
// One running game per store: while another process holds the store's lock
// (NAME.lock beside the database), this store reads the saved values but
// changes none of them and never moves the file; every flush refuses (a
// damaged value it reads is still copied into the side table, which only
// adds a copy).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/value.h"

namespace platform {

class InstanceLock;
class SqliteDb;
struct Salvage;

// Stored texts longer than this are damaged, never decoded.
inline constexpr std::size_t kMaxStoredValueBytes = std::size_t{1} << 20;

// A key's value as the store reads it.
struct StoredValue {
  enum class State { Missing, Readable, Damaged };
  State state = State::Missing;
  Value value;                       // of a damaged value, what could still be read
  std::optional<std::string> bytes;  // a damaged value's stored text; nullopt for SQL NULL
  std::string why;                   // why a damaged value cannot be read

  bool present() const { return state != State::Missing; }
  bool damaged() const { return state == State::Damaged; }
};

// How the store reads the text of one stored value (nullopt: SQL NULL).
StoredValue decodeStoredValue(std::optional<std::string_view> text);

class Store {
 public:
  class Batch;

  // Opens dir/NAME.sqlite, making the folder when it is missing.
  Store(std::string name, std::filesystem::path dir);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under key, staged or stored; absent for a missing key and for
  // a damaged one (see read()).
  Value get(std::string_view key) const;
  // The value under key with its state: missing, readable, or damaged with
  // the part that could still be read.
  StoredValue read(std::string_view key) const;
  // True when the key holds a value, readable or damaged.
  bool has(std::string_view key) const;
  // Stages a value; an absent value removes the key at the next flush.
  void set(std::string_view key, Value v);
  // Writes every staged value in one transaction. False (with a debug line)
  // when nothing could be written; the staged values are then kept for the
  // next flush.
  bool flush();
  // The present keys (damaged ones too), staged ones included, in sorted order.
  std::vector<std::string> keys() const;
  // A number that moves whenever a value is staged under key (by set() or a
  // batch), never the same for two writes of any store in the process; 0
  // while the key has not been written since the store was opened. A reader
  // that keeps what it decoded reads the key again only when this moved.
  std::uint64_t revision(std::string_view key) const;

  // Values that belong together (a purchase, a booking, an exchange):
  //   store.batch().set("team", roster).set("gold", gold).commit();
  // Nothing is staged until commit(), which stages every value of the batch
  // and flushes once, so the file holds all of the group or none of it.
  Batch batch();

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  // False while the store runs in memory only.
  bool persistent() const { return db_ != nullptr; }
  // True while another running game holds this store's lock.
  bool heldElsewhere() const;
  // Why this store, readable, cannot be written in this run ("the disk is
  // full", say); nullopt when it can be.
  const std::optional<std::string>& unwritable() const { return unwritable_; }

  // What became of a file that could not be opened as a store.
  struct Recovery {
    std::filesystem::path setAside;     // where the file now lies
    std::vector<std::string> keys;      // the keys brought back from it, sorted
    // False when the keys could not be written into a new store: they are
    // read from memory in this run, which writes nothing, and setAside is
    // the store's own file when the damaged file stays in place.
    bool written = true;
  };
  // Set when this store brought back the rows of a damaged file on opening.
  const std::optional<Recovery>& recovery() const { return recovery_; }

  // The present keys whose stored values cannot be read (reading them sets
  // their bytes aside, as any read of a damaged value does).
  std::vector<std::string> damagedKeys() const;

  // Why the latest flush could not write ("the disk is full", say); empty
  // once a flush has written.
  const std::string& writeFailure() const { return writeFailure_; }
  // Called with the reason when a flush of a store that could be written
  // fails, once until a flush writes again.
  void onWriteFailure(std::function<void(const std::string& why)> listener) {
    writeFailureListener_ = std::move(listener);
  }

 private:
  enum class OpenResult { Ok, Unreadable, Failed };
  using Values = std::map<std::string, Value, std::less<>>;

  std::string name_;
  std::filesystem::path file_;
  std::shared_ptr<InstanceLock> lock_;
  std::unique_ptr<SqliteDb> db_;
  Values staged_;  // set since the last flush; absent means removal
  std::map<std::string, std::uint64_t, std::less<>> revisions_;
  std::optional<std::string> unwritable_;
  std::optional<Recovery> recovery_;
  // Rows brought back that could not be written: the stored text as it was,
  // nullopt for SQL NULL.
  std::map<std::string, std::optional<std::string>, std::less<>> recoveredInMemory_;
  std::string writeFailure_;
  std::function<void(const std::string&)> writeFailureListener_;

  void open();
  OpenResult tryOpen();
  OpenResult makeTables();
  void probeWriting();
  void cannotWrite(int code, const std::string& message);
  OpenResult checkLayout();
  void setAsideOtherSideTable();
  OpenResult finishUnfinishedSalvage();
  OpenResult bringBack(const Salvage& salvage, const std::filesystem::path& source);
  bool buildSalvage(const std::filesystem::path& built, const Salvage& salvage, std::string& why);
  bool swapIn(const std::filesystem::path& built, std::string& why);
  std::optional<std::filesystem::path> moveAside(std::string& why);
  void writeFailed(std::string why);
  StoredValue readStored(std::string_view key) const;
  void reportDamage(std::string_view key, const StoredValue& value) const;
  bool keepDamaged(std::string_view key) const;
  bool keepIfDamaged(std::string_view key);
  OpenResult failure(std::string_view step);
  bool writeStaged();
};

class Store::Batch {
 public:
  // Adds a value to the group; a later value for the same key replaces it.
  Batch& set(std::string_view key, Value v);
  // Stages the group and flushes. False when the flush failed (the store's
  // debug line says why); the group then stays staged as a whole and lands
  // with the next flush.
  bool commit();
  // The keys of the group, in the order first set.
  std::vector<std::string> keys() const;

 private:
  friend class Store;
  explicit Batch(Store& store) : store_(&store) {}
  Store* store_;
  std::vector<std::pair<std::string, Value>> values_;
};

// $XDG_DATA_HOME/cardleague, or ~/.local/share/cardleague.
std::filesystem::path defaultStoreDir();

}  // namespace platform
