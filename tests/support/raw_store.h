#pragma once
// Reading and planting rows of a save store's database behind the store's
// back, as a damaged file or another process would leave them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Bytes of a stored value: nullopt stands for SQL NULL.
using RawBytes = std::optional<std::string>;

// Writes the row key = bytes into the kv table of the database file.
void plantRaw(const std::filesystem::path& file, const std::string& key, const RawBytes& bytes);

// The stored bytes under key; nullopt when the key has no row.
std::optional<RawBytes> rawValue(const std::filesystem::path& file, const std::string& key);

// The rows of the side table of damaged values, oldest first.
struct SetAsideRow {
  std::string key;
  RawBytes bytes;
  std::string at;
};
std::vector<SetAsideRow> setAsideRows(const std::filesystem::path& file);

// Runs SQL on the database file, as another program would.
void execSql(const std::filesystem::path& file, const std::string& sql);
// The first column of every row the query gives, as text ("" for NULL).
std::vector<std::string> firstColumn(const std::filesystem::path& file, const std::string& query);

}  // namespace testsupport
