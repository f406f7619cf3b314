#include "server/loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "platform/remoting/envelope.h"

namespace loopback {

namespace {

sockaddr_in loopbackAddress(const std::string& ip, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, ip.c_str(), &a.sin_addr);
  return a;
}

// The status and body of an HTTP reply read whole; status 0 when it is none.
std::pair<int, std::string> parseReply(const std::string& reply) {
  const auto headersEnd = reply.find("\r\n\r\n");
  // In "HTTP/1.1 200 OK" the status digits stand at offsets 9 to 11, hence the least size of 12.
  if (reply.rfind("HTTP/1.", 0) != 0 || headersEnd == std::string::npos || reply.size() < 12) return {0, {}};
  return {std::stoi(reply.substr(9, 3)), reply.substr(headersEnd + 4)};
}

}  // namespace

std::string address(int n) { return "127.0.0." + std::to_string(n); }

RawConnection::RawConnection(int port, const std::string& from) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
  // Source port 0 lets the kernel pick a free port on the chosen address.
  const sockaddr_in source = loopbackAddress(from, 0), server = loopbackAddress("127.0.0.1", port);
  connected_ = bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
               connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
}

RawConnection::~RawConnection() { close(fd_); }

// MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE would
// end the test process.
void RawConnection::send(char c) { ::send(fd_, &c, 1, MSG_NOSIGNAL); }

void RawConnection::send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

bool RawConnection::closedWithin(int ms) { return readUntilClosed(ms, nullptr); }

std::string RawConnection::readAll(int ms) {
  std::string out;
  readUntilClosed(ms, &out);
  return out;
}

bool RawConnection::readUntilClosed(int ms, std::string* into) {
  // The deadline is fixed once, so a server that trickles bytes cannot stretch the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0, which still
    // picks up bytes that have already arrived.
    if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) != 1) return false;
    char bytes[4096];
    const ssize_t n = recv(fd_, bytes, sizeof bytes, 0);
    // 0 is an orderly close and a negative value an error such as a reset; both count as closed.
    if (n <= 0) return true;
    if (into) into->append(bytes, static_cast<std::size_t>(n));
  }
}

CallOutcome call(int port, const std::string& from, const std::string& method, platform::Array args,
                 std::chrono::milliseconds within) {
  namespace remoting = platform::remoting;
  const std::string body = remoting::encodeEnvelope(remoting::requestEnvelope({{method, std::move(args)}}));
  RawConnection c(port, from);
  if (!c.connected()) return {};
  // "Connection: close" asks the server to close after its reply, which is what ends readAll
  // before the deadline.
  c.send("POST /amfphp/gateway.php HTTP/1.1\r\nHost: ladder\r\nContent-Type: application/x-amf\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  const auto [status, replyBody] = parseReply(c.readAll(static_cast<int>(within.count())));
  if (status == 0) return {};
  if (status != 200) return {true, false, {}, "HTTP status " + std::to_string(status)};
  const auto reply = remoting::decodeEnvelope(replyBody);
  if (!reply.envelope || reply.envelope->messages.empty()) return {true, false, {}, "malformed reply"};
  const remoting::Message& m = reply.envelope->messages.front();
  if (remoting::outcomeOf(m, "/1") == remoting::Outcome::Result) return {true, true, m.body, {}};
  return {true, false, {}, remoting::faultDescription(m.body)};
}

}  // namespace loopback
