#pragma once
// Reading what is left of a save store's file that SQLite will not open as a
// whole (a cut-off file, a zeroed header or page, random bytes): the rows of
// its kv table and of its side table of damaged values that can still be
// read, one by one, each read on its own so that a damaged row costs only
// itself. The file is never written.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SqliteDb;

// A kv row. When its key can be read but its value cannot (a page of it is
// lost), the value comes back as SQL NULL: a damaged value, so that the key
// still counts as present and the game rebuilds it as it does any other.
struct SalvagedValue {
  std::string key;
  std::optional<std::string> bytes;  // the stored text as it was; nullopt for SQL NULL
  bool lost = false;                 // the value could not be read
};

struct SalvagedDamage {
  std::string key;
  std::optional<std::string> bytes;
  std::string at;
};

struct Salvage {
  std::vector<SalvagedValue> values;    // kv rows, in the file's row order
  std::vector<SalvagedDamage> damaged;  // rows of the side table, oldest first
  std::size_t unreadableRows = 0;       // rows found whose key could not be read either
};

// Every row that can still be read from the file. Files up to
// kMaxSalvageImageBytes are read from a copy in memory, without a cut-off
// last page, and with a standard database header in place of a lost one or,
// when the whole first page cannot be read, a new store's first page of the
// same page size (the size worked out from the later pages where the header
// is gone); larger ones are read as they lie.
Salvage salvageStoreFile(const std::filesystem::path& file);

// What the schema of `db` names kv: "table", "view", …; nullopt when nothing
// does (a new file).
std::optional<std::string> kvKind(SqliteDb& db);

inline constexpr std::uintmax_t kMaxSalvageImageBytes = std::uintmax_t{64} << 20;

}  // namespace platform
