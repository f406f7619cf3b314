/*
 * Each operation that changes the disk first names itself to beforeChange(), then makes the call
 * and reports failure through its bool result. The hook is the only state and is shared by the
 * whole process. Renames and removals sync nothing themselves, so a caller that needs them durable
 * follows with syncFolder().
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform::storefiles {

namespace fs = std::filesystem;

namespace {

std::function<void(std::string_view)>& changeHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

bool syncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// An existence check that errors counts as a companion found, so false means that all three are
// known to be absent.
bool hasCompanion(const fs::path& file) {
  std::error_code ec;
  for (std::string_view suffix : kCompanionSuffixes)
    if (fs::exists(withSuffix(file, suffix), ec) || ec) return true;
  return false;
}

void setChangeHookForTests(std::function<void(std::string_view)> hook) { changeHook() = std::move(hook); }

void beforeChange(std::string_view what) {
  if (changeHook()) changeHook()(what);
}

bool renameNew(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
  // A POSIX rename replaces an existing target, so the target is checked first.
  if (fs::exists(to, ec) || ec) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  beforeChange("rename");
  fs::rename(from, to, ec);
  return !ec;
}

bool removeWithCompanions(const fs::path& file) {
  bool gone = true;
  for (std::string_view suffix : {std::string_view(), kCompanionSuffixes[0], kCompanionSuffixes[1], kCompanionSuffixes[2]}) {
    const fs::path path = withSuffix(file, suffix);
    std::error_code ec;
    if (!fs::exists(path, ec) && !ec) continue;
    beforeChange("remove");
    // The removal stands first in the && chain, so it still runs for the later files after an
    // earlier one has failed.
    gone = fs::remove(path, ec) && gone && !ec;
  }
  return gone;
}

bool syncFile(const fs::path& file) {
  beforeChange("sync file");
  return syncPath(file, O_RDONLY);
}

bool syncFolder(const fs::path& folder) {
  beforeChange("sync folder");
  // A bare file name has an empty parent path, which open() refuses, so the current folder stands
  // in for it.
  return syncPath(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

bool makeFolders(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  if (fs::is_directory(folder, ec)) return true;
  beforeChange("make folder");
  fs::create_directories(folder, ec);
  return !ec;
}

}  // namespace platform::storefiles
