#pragma once
// Faults of the file system that a player's device meets, made for a test:
// a small file system that fills up, a file or folder that cannot be
// written. Root writes through file permissions, so for root they are made
// with mounts in a mount namespace of the test's own process (nothing is
// seen outside it); another user gets permissions taken away instead.
// Where neither works, the fault reports that it is unavailable and the
// test skips it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// True when this process may mount (in its own mount namespace, entered on
// the first call).
bool canMount();
bool runningAsRoot();

// A tmpfs of `bytes` mounted on `dir` until destroyed.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& dir, std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  // Writes a filler file until the disk is full, then gives `leaveFree`
  // bytes of it back.
  void fill(std::size_t leaveFree = 0);
  // Removes the filler: there is room again.
  void makeRoom();

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

// `path` (a file or a folder) read-only until destroyed: a read-only bind
// mount for root, its write permissions taken away for anyone else. With
// `keepWritable`, that one file inside a read-only folder stays writable
// (a mount of it over itself for root, its own permissions for others).
class ReadOnly {
 public:
  explicit ReadOnly(const std::filesystem::path& path, const std::filesystem::path& keepWritable = {});
  ~ReadOnly();
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  bool made() const { return made_; }
  // How the fault is made, for the test's trace ("read-only bind mount").
  const std::string& how() const { return how_; }

 private:
  std::vector<std::filesystem::path> mounts_;  // undone in reverse
  std::filesystem::path chmodded_;
  std::filesystem::perms oldPerms_{};
  bool made_ = false;
  std::string how_;
};

// The bytes of a file, to show that nothing changed it.
std::string fileBytes(const std::filesystem::path& file);

}  // namespace testsupport
