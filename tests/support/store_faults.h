#pragma once
// The ways a save store can be read but not written, each made on a store
// folder for a test: as the device meets them where the test may (a full
// tmpfs, read-only mounts or permissions; see fs_faults.h), and through the
// store's connection where it may not (query_only, a page cap).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace testsupport {

// A fault in place for as long as `holder` lives; no holder, and a reason
// to skip, when this machine cannot make it.
struct MadeFault {
  std::shared_ptr<void> holder;
  std::string skip;
};

struct StoreFault {
  const char* name;
  const char* why;  // how the store gives the reason
  std::function<MadeFault(const std::filesystem::path& dir)> make;  // on a folder holding vaqtrnHD.sqlite
};

const std::vector<StoreFault>& unwritableStoreFaults();

// Each fault on a store that has its side table of damaged values and on
// one that never had it.
struct UnwritableStoreCase {
  const StoreFault* fault;
  bool sideTable;
};
std::vector<UnwritableStoreCase> unwritableStoreCases();
// The case's name for a test ("FullDisk_WithSideTable").
std::string caseName(const UnwritableStoreCase& c);

// Another program's connection to a store's file, holding the write lock (a
// reserved lock: others may read, nobody else may write) from take() until
// release() or its end.
class WriteLock {
 public:
  WriteLock() = default;
  ~WriteLock() { release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  // False when the lock cannot be taken.
  bool take(const std::filesystem::path& file);
  void release();

 private:
  sqlite3* db_ = nullptr;
};

// Takes the side table of damaged values out of the store's file, as a
// store that never had one leaves it.
void dropSideTable(const std::filesystem::path& file);

// Replaces the store's file with a database whose kv table has another
// shape (columns name and data) and one row in it.
void writeForeignSchema(const std::filesystem::path& file);

// Writes `bytes` as the whole of the file (a cut-off copy of it, say).
void overwriteFile(const std::filesystem::path& file, const std::string& bytes);

// Zeroes `count` bytes of the file from byte `at`: a lost header, a lost page.
void zeroBytes(const std::filesystem::path& file, std::size_t at, std::size_t count);

// Overwrites the store's file with as many bytes of noise, drawn from a
// random source seeded with `seed`; or only `count` bytes of it from `at`.
void writeRandomBytes(const std::filesystem::path& file, std::uint64_t seed, std::size_t at = 0,
                      std::size_t count = static_cast<std::size_t>(-1));

}  // namespace testsupport
