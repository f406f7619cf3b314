#pragma once
// The tables of a save store, as the store makes them and in that order:
// kv first (its rows on page 2, its key index on page 3), then the side
// table of damaged values (page 4).
namespace platform::storeschema {

inline constexpr const char* kMakeKv = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)";
// Damaged values set aside before anything overwrote them: the bytes as
// they were stored (any type, NULL included) and when they were set aside.
inline constexpr const char* kMakeDamaged =
    "CREATE TABLE IF NOT EXISTS damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL)";
// The side table as the schema records it.
inline constexpr const char* kDamagedSql = "CREATE TABLE damaged(key TEXT NOT NULL, bytes, at TEXT NOT NULL)";

}  // namespace platform::storeschema
