/*
 * Gives the users of one lock file in this process a single shared flock, found through a table of
 * weak pointers and released when the last user lets go.
 */
#include "platform/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "platform/store/store_files.h"
#include "platform/system/log.h"

namespace platform {

std::shared_ptr<InstanceLock> InstanceLock::acquire(const std::filesystem::path& file) {
  static std::map<std::string, std::weak_ptr<InstanceLock>> heldHere;
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(file, ec).string();
  if (ec) key = file.string();
  // flock belongs to each separate open of the file, so a second open here would be refused by our
  // own first one; a live lock is handed out again instead.
  if (auto it = heldHere.find(key); it != heldHere.end())
    if (auto lock = it->second.lock()) return lock;
  std::shared_ptr<InstanceLock> lock(new InstanceLock(file));
  // Only a lock that was won is remembered, so after a refusal the next call tries afresh.
  if (lock->held()) heldHere[key] = lock;
  return lock;
}

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  storefiles::beforeChange("open the lock file");
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    debugLog("store lock ", file, ": cannot open: ", std::strerror(errno));
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    held_ = true;
  } else {
    takenElsewhere_ = errno == EWOULDBLOCK;
    debugLog("store lock ", file, ": ", takenElsewhere_ ? "held by another running game" : std::strerror(errno));
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
