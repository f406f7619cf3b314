#pragma once
// The deadline of each open connection's next request, kept by a thread of
// its own: a connection whose request has not wholly arrived when its
// deadline passes is shut down (both ways), which the HTTP server then sees
// as a closed connection and cleans up. A connection has a deadline from the
// moment it opens and again from the moment a reply on it has gone out; none
// while its reply is made and sent.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ladder {

class RequestDeadlines {
 public:
  using Clock = std::chrono::steady_clock;
  struct Peer;

  // Starts the watching thread; throws std::runtime_error when there is none to start.
  explicit RequestDeadlines(std::chrono::milliseconds allowed);
  ~RequestDeadlines();
  RequestDeadlines(const RequestDeadlines&) = delete;
  RequestDeadlines& operator=(const RequestDeadlines&) = delete;

  // A connection opened on socket fd; its first request is due by now + allowed.
  Peer* opened(int fd);
  // Its request arrived whole: no deadline until the reply has gone out.
  void requestArrived(Peer* peer);
  // Its reply went out: the next request is due by now + allowed.
  void replySent(Peer* peer);
  // It is closed: forgotten before its socket is, so the watch never touches
  // a socket number that has been given to another connection.
  void closed(Peer* peer);

 private:
  void watch();
  void setDeadline(Peer* peer, Clock::time_point deadline);

  const std::chrono::milliseconds allowed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_map<Peer*, std::unique_ptr<Peer>> peers_;
  std::thread thread_;
};

}  // namespace ladder
