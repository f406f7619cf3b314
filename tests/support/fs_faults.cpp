/*
 * Makes a file system go full or read-only for as long as an object lives, and undoes it in the
 * destructor. The mounting paths go through canMount, which moves the process into its own mount
 * namespace first. Failure throws nothing here: mounted_ or made_ stays false, so a caller has to
 * ask before relying on the fault.
 */
#include "support/fs_faults.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

bool bindOver(const fs::path& path, unsigned long readOnly) {
  if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  // Making a bind mount ignores the read-only flag, so a second call remounts it with the flag.
  // With 0 the remount clears the read-only state taken over from the mount beneath.
  return ::mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | readOnly, nullptr) == 0;
}

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

bool canMount() {
  // The static runs this once; later calls answer the stored result and enter no further
  // namespace.
  static const bool ok = [] {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // Mounts made from here on stay in this process and its children.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }();
  return ok;
}

SmallDisk::SmallDisk(const fs::path& dir, std::size_t bytes) : dir_(dir) {
  if (!canMount()) return;
  const std::string options = "size=" + std::to_string(bytes);
  mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount out of the tree even while files on it are open.
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(std::size_t leaveFree) {
  std::ofstream filler(dir_ / "filler", std::ios::binary | std::ios::app);
  const std::string block(4096, '\0');
  // The flush after each block makes a full disk show here, not later from the stream's buffer.
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
  // A last try byte by byte for the room a block did not fit in.
  std::ofstream tail(dir_ / "filler-tail", std::ios::binary);
  while (tail.put('\0') && tail.flush()) {
  }
  tail.close();
  filler.close();  // before giving room back: what it still buffers is not written into that room
  if (leaveFree == 0) return;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(dir_ / "filler", ec);
  // A filler of 61440 bytes with leaveFree 4096 is cut to 57344; one no larger than leaveFree is
  // cut to 0.
  if (!ec) fs::resize_file(dir_ / "filler", size > leaveFree ? size - leaveFree : 0, ec);
}

void SmallDisk::makeRoom() {
  std::error_code ec;
  fs::remove(dir_ / "filler", ec);
  fs::remove(dir_ / "filler-tail", ec);
}

ReadOnly::ReadOnly(const fs::path& path, const fs::path& keepWritable) {
  if (runningAsRoot()) {
    if (!canMount() || !bindOver(path, MS_RDONLY)) return;
    // Recorded before the next step, so the destructor undoes this mount even if that step fails.
    mounts_.push_back(path);
    if (!keepWritable.empty()) {
      // Has to follow the folder's mount, which would otherwise cover this one.
      if (!bindOver(keepWritable, 0)) return;
      mounts_.push_back(keepWritable);
    }
    how_ = "read-only bind mount";
    made_ = true;
    return;
  }
  std::error_code ec;
  oldPerms_ = fs::status(path, ec).permissions();
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ec);
  if (ec) return;
  // Set only after the change worked: an empty path tells the destructor that there are no
  // permissions to restore.
  chmodded_ = path;
  how_ = "write permissions removed";
  made_ = true;
}

ReadOnly::~ReadOnly() {
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  if (!chmodded_.empty()) {
    std::error_code ec;
    fs::permissions(chmodded_, oldPerms_, ec);
  }
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
