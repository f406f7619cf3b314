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
// Damaged data never stops the game: a stored value that cannot be read is
// reported in the debug log and reads as absent, and a file that is not a
// readable database is moved aside (NAME.sqlite.corrupt-N, never deleted) and
// the store starts empty. When the folder cannot be used at all the store
// keeps its values in memory and every flush reports failure.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/value.h"

namespace platform {

class SqliteDb;

class Store {
 public:
  class Batch;

  // Opens dir/NAME.sqlite, making the folder when it is missing.
  Store(std::string name, std::filesystem::path dir);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under key, staged or stored; absent for a missing key.
  Value get(std::string_view key) const;
  // Stages a value; an absent value removes the key at the next flush.
  void set(std::string_view key, Value v);
  // Writes every staged value in one transaction. False (with a debug line)
  // when nothing could be written; the staged values are then kept for the
  // next flush.
  bool flush();
  // The present keys, staged ones included, in sorted order.
  std::vector<std::string> keys() const;

  // Values that belong together (a purchase, a booking, an exchange):
  //   store.batch().set("heroarr", roster).set("jqian", gold).commit();
  // Nothing is staged until commit(), which stages every value of the batch
  // and flushes once, so the file holds all of the group or none of it.
  Batch batch();

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  // False while the store runs in memory only.
  bool persistent() const { return db_ != nullptr; }

 private:
  enum class OpenResult { Ok, Unreadable, Failed };
  using Values = std::map<std::string, Value, std::less<>>;

  std::string name_;
  std::filesystem::path file_;
  std::unique_ptr<SqliteDb> db_;
  Values staged_;  // set since the last flush; absent means removal

  void open();
  OpenResult tryOpen();
  OpenResult checkLayout();
  Value readStored(std::string_view key) const;
  Value decodeStored(std::string_view key, std::optional<std::string_view> text) const;
  OpenResult failure(std::string_view step);
  bool moveAside();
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
