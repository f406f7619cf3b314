#pragma once
// Every call of the process that changes a save store's files, reported
// before it is made: SQLite's own (through a VFS wrapped around the
// default one: opening, writing, truncating, syncing, deleting) and the
// store's (renames, removals, syncs, the lock file). A test counts them, or
// kills the process before one of them.
#include <functional>
#include <string_view>

namespace testsupport {

// While alive, `report` hears of each such call just before it is made.
// One watch at a time.
class FileChangeWatch {
 public:
  explicit FileChangeWatch(std::function<void(std::string_view what)> report);
  ~FileChangeWatch();
  FileChangeWatch(const FileChangeWatch&) = delete;
  FileChangeWatch& operator=(const FileChangeWatch&) = delete;
};

}  // namespace testsupport
