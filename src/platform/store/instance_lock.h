#pragma once
// One running game per save store: an advisory lock (flock) on the file
// NAME.lock beside the database, held for as long as a store of it is open.
// A second game on the same folder finds it taken and keeps its hands off
// the saved progress, rather than writing over what the first one saves.
// Stores of one file within one process share the lock.
#include <filesystem>
#include <memory>

namespace platform {

class InstanceLock {
 public:
  // The lock on `file` for this process: the one already held, or a new try.
  static std::shared_ptr<InstanceLock> acquire(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process holds the lock.
  bool held() const { return held_; }
  // True when another running process holds it (false when the lock file
  // could not be made at all: then nobody can tell, and nothing is locked).
  bool takenElsewhere() const { return takenElsewhere_; }

 private:
  explicit InstanceLock(const std::filesystem::path& file);
  int fd_ = -1;
  bool held_ = false;
  bool takenElsewhere_ = false;
};

}  // namespace platform
