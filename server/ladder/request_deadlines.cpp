/*
 * Shuts down connections that let their deadline pass. The server's calls set or clear a peer's
 * deadline in a map, and one watching thread scans that map at a fixed interval; a single mutex
 * guards both sides.
 */
#include "request_deadlines.h"

#include <sys/socket.h>

#include <stdexcept>
#include <system_error>

namespace ladder {

namespace {

// How often the watch looks: a cut comes at most this late.
constexpr std::chrono::milliseconds kLookEvery{100};
// Later than any real time, so the watch's comparison skips such a peer without a special case.
constexpr RequestDeadlines::Clock::time_point kNoDeadline = RequestDeadlines::Clock::time_point::max();

}  // namespace

struct RequestDeadlines::Peer {
  int fd;
  Clock::time_point deadline;
};

RequestDeadlines::RequestDeadlines(std::chrono::milliseconds allowed) : allowed_(allowed) {
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (const std::system_error& e) {
    throw std::runtime_error(std::string("cannot start the request deadline watch: ") + e.what());
  }
}

RequestDeadlines::~RequestDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

RequestDeadlines::Peer* RequestDeadlines::opened(int fd) {
  // The map owns the Peer through a pointer, so the handle stays valid when the map rehashes.
  auto peer = std::make_unique<Peer>(Peer{fd, Clock::now() + allowed_});
  Peer* handle = peer.get();
  std::lock_guard lock(mutex_);
  peers_.emplace(handle, std::move(peer));
  return handle;
}

void RequestDeadlines::requestArrived(Peer* peer) { setDeadline(peer, kNoDeadline); }

void RequestDeadlines::replySent(Peer* peer) { setDeadline(peer, Clock::now() + allowed_); }

void RequestDeadlines::setDeadline(Peer* peer, Clock::time_point deadline) {
  std::lock_guard lock(mutex_);
  // Looked up by address, so a handle already forgotten is ignored and not dereferenced.
  if (auto it = peers_.find(peer); it != peers_.end()) it->second->deadline = deadline;
}

void RequestDeadlines::closed(Peer* peer) {
  std::lock_guard lock(mutex_);
  peers_.erase(peer);
}

void RequestDeadlines::watch() {
  std::unique_lock lock(mutex_);
  // A timeout returns false and runs a scan; stopping_ ends the loop. The mutex is free only while
  // waiting, so closed() cannot return mid-scan.
  while (!wake_.wait_for(lock, kLookEvery, [this] { return stopping_; })) {
    const auto now = Clock::now();
    for (auto& [handle, peer] : peers_) {
      if (peer->deadline > now) continue;
      ::shutdown(peer->fd, SHUT_RDWR);
      peer->deadline = kNoDeadline;  // once is enough; the server closes it
    }
  }
}

}  // namespace ladder
