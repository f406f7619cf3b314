/*
 * Runs a small TCP server on loopback that reads one request per connection and sends back a
 * scripted or computed reply, and builds AMF replies for such a server to send. The constructor
 * listens and starts the accepting thread, which hands each connection to a thread of its own
 * running serve(). These threads wait in short slices and look at stopping_ in between, so the
 * destructor can set that flag and join them.
 */
#include "support/fake_peer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/remoting/amf0.h"
#include "platform/remoting/envelope.h"

namespace testsupport {

namespace {

constexpr int kSliceMs = 10;

// The bytes a request with these headers has in all: the headers and the
// Content-Length of body; npos while the headers are still coming.
std::size_t wholeRequestBytes(const std::string& request) {
  const std::size_t end = request.find("\r\n\r\n");
  if (end == std::string::npos) return std::string::npos;
  std::string headers = request.substr(0, end);
  // Header names may come in any case. The lambda takes unsigned char because tolower is undefined
  // for negative values.
  std::transform(headers.begin(), headers.end(), headers.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::size_t field = headers.find("content-length:");
  // 15 is the length of "content-length:", and strtoul skips the blank after it. Without the field
  // the body counts as 0 bytes. With end at 40 and a length of 5, the whole request is 40 + 4 + 5
  // = 49 bytes.
  const std::size_t body = field != std::string::npos ? std::strtoul(headers.c_str() + field + 15, nullptr, 10) : 0;
  return end + 4 + body;
}

// Reads what the client sends until its headers and body have come or the
// peer goes.
std::string readRequest(int fd, const std::atomic<bool>& stopping) {
  std::string request;
  char buf[4096];
  // While the headers are incomplete the wanted size is npos, the largest size_t, so the loop goes
  // on reading.
  while (!stopping && request.size() < wholeRequestBytes(request)) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  return request;
}

}  // namespace

FakePeer::FakePeer(PeerScript script) : script_(std::move(script)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port was left 0, so bind picks a free one and getsockname writes it back into address.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("fake peer: cannot listen on loopback");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptConnections(); });
}

// The empty script keeps its default atOnce, so a computed answer goes out in one send without
// gaps.
FakePeer::FakePeer(PeerAnswer answer) : FakePeer(PeerScript{}) { answer_ = std::move(answer); }

FakePeer::~FakePeer() {
  stopping_ = true;
  // The acceptor goes first, because it adds to served_; once it is joined the vector no longer
  // grows while the loop walks it.
  acceptor_.join();
  for (std::thread& t : served_) t.join();
  ::close(listener_);
}

bool FakePeer::pause(std::chrono::milliseconds ms) const {
  const auto until = std::chrono::steady_clock::now() + ms;
  // Sleeps at most one slice at a time: a gap of 100 ms takes about ten, and a stop cuts it short
  // after the current one.
  for (auto now = std::chrono::steady_clock::now(); !stopping_ && now < until; now = std::chrono::steady_clock::now())
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::milliseconds(kSliceMs)));
  return !stopping_;
}

void FakePeer::acceptConnections() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard lock(mutex_);
    served_.emplace_back([this, fd] { serve(fd); });
  }
}

void FakePeer::serve(int fd) {
  const std::string request = readRequest(fd, stopping_);
  const std::string reply = answer_ ? answer_(request) : script_.reply;
  const std::size_t atOnce = std::min(script_.atOnce, reply.size());
  ::send(fd, reply.data(), atOnce, MSG_NOSIGNAL);
  // The pause comes before each later byte, and a stopping peer leaves the rest unsent.
  for (std::size_t i = atOnce; i < reply.size() && pause(script_.gap); ++i) ::send(fd, &reply[i], 1, MSG_NOSIGNAL);
  if (script_.holdOpen)
    while (pause(std::chrono::milliseconds(kSliceMs))) {
    }
  ::close(fd);
}

std::string httpReply(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

std::string resultEnvelope(const platform::Value& result) {
  platform::remoting::Envelope e;
  e.messages.push_back({"/1/onResult", "null", result});
  return platform::remoting::encodeEnvelope(e);
}

// Writes the body by hand with the AMF0 writer, since it needs reference markers for the repeated
// rows. With 0 rows the loop never runs, so the remainder by distinct is not reached.
std::string bigLadderReply(std::size_t rows) {
  platform::amf0::Writer w;
  w.u8(platform::amf0::kObject);
  w.shortString("serverInfo");
  w.u8(platform::amf0::kObject);
  w.shortString("initialData");
  w.u8(platform::amf0::kStrictArray);
  w.u32(static_cast<std::uint32_t>(rows));
  const std::size_t distinct = std::min<std::size_t>(rows, 1000);
  for (std::size_t i = 0; i < rows; ++i) {
    if (i >= distinct) {
      w.u8(platform::amf0::kReference);
      // Row 1000 becomes 3 + 0, the first row, and row 2500 becomes 3 + 500, the row "p500". The
      // highest index is 1002, well within 16 bits.
      w.u16(static_cast<std::uint16_t>(3 + i % distinct));  // the objects before are the two records and the array
      continue;
    }
    platform::Array row{platform::Value("p" + std::to_string(i))};
    // A row has 28 values: the name, 1 to 5, twenty times 100, the row's number and 0.
    for (int k = 1; k <= 25; ++k) row.emplace_back(k <= 5 ? k : 100);
    row.emplace_back(static_cast<double>(i));
    row.emplace_back(0);
    w.value(platform::Value(std::move(row)));
  }
  // An empty key and the end marker close an AMF0 object; the first pass closes serverInfo, the
  // second the outer object.
  for (int end = 0; end < 2; ++end) {
    w.shortString("");
    w.u8(platform::amf0::kObjectEnd);
  }
  return httpReply(platform::remoting::encodeEnvelope({{"/1/onResult", "null", w.take()}}));
}

}  // namespace testsupport
