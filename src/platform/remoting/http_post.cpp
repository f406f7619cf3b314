#include "platform/remoting/http_post.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace platform::remoting {

namespace {

using Clock = std::chrono::steady_clock;

// How often a call that waits on the network looks at its abandon flag.
constexpr int kSliceMs = 20;
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kMaxChunkLineBytes = 1024;

// Why a call ended without a whole reply; thrown inside this file only.
struct CallError {
  std::string text;
};

CallError systemError(const char* what, int error) { return {std::string(what) + ": " + std::strerror(error)}; }
CallError malformed(const std::string& what) { return {"malformed reply: " + what}; }

struct Address {
  std::string host;
  int port = 80;
  std::string path;
};

std::optional<Address> parseUrl(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) return std::nullopt;
  url.remove_prefix(scheme.size());
  const std::size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  Address a;
  a.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    std::string_view digits = authority.substr(colon + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), a.port);
    if (ec != std::errc() || end != digits.data() + digits.size() || a.port <= 0 || a.port > 65535) return std::nullopt;
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  a.host = std::string(authority);
  return a;
}

// The one deadline of a call and its abandon flag.
class CallTime {
 public:
  CallTime(double timeoutMs, const std::atomic<bool>* abandon)
      : timeoutMs_(timeoutMs),
        deadline_(Clock::now() + std::chrono::microseconds(static_cast<long long>(timeoutMs * 1000))),
        abandon_(abandon) {}

  // The next wait in milliseconds, at most one slice; throws once the
  // deadline has passed or the call is abandoned.
  int nextSliceMs() const {
    if (abandon_ && abandon_->load()) throw CallError{"abandoned: the game is ending"};
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - Clock::now()).count();
    if (left <= 0)
      throw CallError{"no whole reply within " + std::to_string(static_cast<long long>(timeoutMs_)) + " ms"};
    return static_cast<int>(std::min<long long>(kSliceMs, (left + 999) / 1000));
  }

  // Waits until fd is ready for `events` (or has failed, which the next
  // send or receive reports).
  void waitFor(int fd, short events) const {
    for (;;) {
      pollfd p{fd, events, 0};
      const int n = ::poll(&p, 1, nextSliceMs());
      if (n > 0) return;
      if (n < 0 && errno != EINTR) throw systemError("request failed", errno);
    }
  }

 private:
  double timeoutMs_;
  Clock::time_point deadline_;
  const std::atomic<bool>* abandon_;
};

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

addrinfo streamHints(int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | flags;
  return hints;
}

// A name lookup in flight. It lives on the heap because a lookup that is
// given up may still be running in the resolver, which writes into it.
struct Lookup {
  std::string host, port;
  addrinfo hints = streamHints(0);
  gaicb request{};
};

// A host name is looked up in the background so that the deadline holds for
// it too; a lookup given up and not cancellable is left to the resolver.
AddressList lookUpName(const Address& a, const CallTime& time) {
  auto lookup = std::make_unique<Lookup>();
  lookup->host = a.host;
  lookup->port = std::to_string(a.port);
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->port.c_str();
  lookup->request.ar_request = &lookup->hints;
  gaicb* list[] = {&lookup->request};
  if (const int e = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr); e != 0)
    throw CallError{"request failed: cannot look up " + a.host + ": " + gai_strerror(e)};
  for (;;) {
    const int state = gai_error(&lookup->request);
    if (state == 0) return AddressList(lookup->request.ar_result, freeaddrinfo);
    if (state != EAI_INPROGRESS) throw CallError{"request failed: cannot look up " + a.host + ": " + gai_strerror(state)};
    int ms = 0;
    try {
      ms = time.nextSliceMs();
    } catch (const CallError&) {
      const int cancel = gai_cancel(&lookup->request);
      if (cancel == EAI_ALLDONE && gai_error(&lookup->request) == 0) freeaddrinfo(lookup->request.ar_result);
      if (cancel == EAI_NOTCANCELED) (void)lookup.release();
      throw;
    }
    const timespec slice{0, static_cast<long>(ms) * 1'000'000};
    gai_suspend(list, 1, &slice);
  }
}

AddressList lookUp(const Address& a, const CallTime& time) {
  const addrinfo numeric = streamHints(AI_NUMERICHOST);
  addrinfo* found = nullptr;
  const int e = getaddrinfo(a.host.c_str(), std::to_string(a.port).c_str(), &numeric, &found);
  if (e == 0) return AddressList(found, freeaddrinfo);
  if (e != EAI_NONAME) throw CallError{"request failed: cannot look up " + a.host + ": " + gai_strerror(e)};
  return lookUpName(a, time);
}

Socket connectTo(const Address& a, const CallTime& time) {
  const AddressList addresses = lookUp(a, time);
  std::string why = "no address";
  for (const addrinfo* ai = addresses.get(); ai; ai = ai->ai_next) {
    Socket s(::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
    if (s.fd() < 0) {
      why = std::strerror(errno);
      continue;
    }
    if (::connect(s.fd(), ai->ai_addr, ai->ai_addrlen) != 0) {
      if (errno != EINPROGRESS) {
        why = std::strerror(errno);
        continue;
      }
      time.waitFor(s.fd(), POLLOUT);
      int error = 0;
      socklen_t size = sizeof error;
      if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error != 0) {
        why = std::strerror(error);
        continue;
      }
    }
    const int on = 1;
    ::setsockopt(s.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return s;
  }
  throw CallError{"request failed: cannot connect to " + a.host + ":" + std::to_string(a.port) + ": " + why};
}

void sendAll(const Socket& s, std::string_view data, const CallTime& time) {
  while (!data.empty()) {
    time.waitFor(s.fd(), POLLOUT);
    const ssize_t n = ::send(s.fd(), data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      throw systemError("request failed", errno);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The bytes of the reply as they arrive.
class Reader {
 public:
  Reader(const Socket& s, const CallTime& time) : socket_(s), time_(time) {}

  // Appends what arrives next; false at the end of the stream.
  bool readMore() {
    char chunk[16 * 1024];
    for (;;) {
      time_.waitFor(socket_.fd(), POLLIN);
      const ssize_t n = ::recv(socket_.fd(), chunk, sizeof chunk, 0);
      if (n > 0) {
        bytes.append(chunk, static_cast<std::size_t>(n));
        return true;
      }
      if (n == 0) return false;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) throw systemError("reply failed", errno);
    }
  }
  // Like readMore, where the stream may not end yet.
  void need(const char* cutOff) {
    if (!readMore()) throw malformed(cutOff);
  }

  std::string bytes;

 private:
  const Socket& socket_;
  const CallTime& time_;
};

struct Head {
  int status = 0;
  std::optional<std::size_t> length;
  bool chunked = false;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "HTTP/1.x NNN reason".
int parseStatusLine(std::string_view line) {
  int status = 0;
  if (line.size() >= 12 && line.starts_with("HTTP/1.") && line[8] == ' ') {
    auto [end, ec] = std::from_chars(line.data() + 9, line.data() + 12, status);
    if (ec == std::errc() && end == line.data() + 12 && status >= 100) return status;
  }
  throw malformed("not an HTTP status line");
}

void readHeaderLine(std::string_view line, Head& head) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) throw malformed("an HTTP header line without a colon");
  const std::string_view name = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
  if (equalsIgnoringCase(name, "Content-Length")) {
    std::size_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) throw malformed("a bad Content-Length");
    head.length = n;
  } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
    head.chunked = value.size() >= 7 && equalsIgnoringCase(value.substr(value.size() - 7), "chunked");
  }
}

Head parseHead(std::string_view text) {
  Head head;
  std::size_t eol = text.find("\r\n");
  head.status = parseStatusLine(text.substr(0, eol));
  while (eol != std::string_view::npos) {
    const std::size_t start = eol + 2;
    eol = text.find("\r\n", start);
    readHeaderLine(text.substr(start, eol == std::string_view::npos ? eol : eol - start), head);
  }
  return head;
}

CallError headTooLong() { return malformed("HTTP headers longer than " + std::to_string(kMaxHeadBytes) + " bytes"); }

// The status line and headers of the final answer (informational 1xx ones
// are skipped); what follows them stays in the reader.
Head readHead(Reader& r) {
  for (;;) {
    std::size_t end;
    while ((end = r.bytes.find("\r\n\r\n")) == std::string::npos) {
      const std::size_t start = std::min<std::size_t>(r.bytes.size(), 5);
      if (r.bytes.compare(0, start, std::string_view("HTTP/").substr(0, start)) != 0)
        throw malformed("not an HTTP status line");
      if (r.bytes.size() > kMaxHeadBytes) throw headTooLong();
      if (!r.readMore())
        throw CallError{r.bytes.empty() ? "request failed: the server closed the connection without answering"
                                        : "malformed reply: the HTTP headers were cut off"};
    }
    if (end > kMaxHeadBytes) throw headTooLong();
    const Head head = parseHead(std::string_view(r.bytes).substr(0, end));
    r.bytes.erase(0, end + 4);
    if (head.status >= 200) return head;
  }
}

CallError tooLarge(std::size_t max) { return {"reply larger than " + std::to_string(max) + " bytes"}; }

std::size_t chunkSize(std::string_view line) {
  line = trimmed(line.substr(0, line.find(';')));
  std::size_t n = 0;
  auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n, 16);
  if (line.empty() || line.size() > 12 || ec != std::errc() || end != line.data() + line.size())
    throw malformed("a bad chunk size");
  return n;
}

std::string readChunked(Reader& r, std::size_t max) {
  std::string body;
  for (;;) {
    std::size_t eol;
    while ((eol = r.bytes.find("\r\n")) == std::string::npos) {
      if (r.bytes.size() > kMaxChunkLineBytes) throw malformed("a chunk size line too long");
      r.need("the chunked body was cut off");
    }
    const std::size_t size = chunkSize(std::string_view(r.bytes).substr(0, eol));
    if (size == 0) return body;  // trailers, if any, are not needed
    if (size > max - body.size()) throw tooLarge(max);
    const std::size_t start = eol + 2;
    while (r.bytes.size() < start + size + 2) r.need("the chunked body was cut off");
    if (r.bytes.compare(start + size, 2, "\r\n") != 0) throw malformed("a chunk without its line end");
    body.append(r.bytes, start, size);
    r.bytes.erase(0, start + size + 2);
  }
}

std::string readBody(Reader& r, const Head& head, std::size_t max) {
  if (head.chunked) return readChunked(r, max);
  if (head.length) {
    if (*head.length > max) throw tooLarge(max);
    while (r.bytes.size() < *head.length) {
      if (!r.readMore())
        throw malformed("the body ended after " + std::to_string(r.bytes.size()) + " of " +
                        std::to_string(*head.length) + " bytes");
    }
    r.bytes.resize(*head.length);
    return std::move(r.bytes);
  }
  while (r.bytes.size() <= max && r.readMore()) {
  }
  if (r.bytes.size() > max) throw tooLarge(max);
  return std::move(r.bytes);
}

std::string requestText(const Address& a, std::string_view contentType, const std::string& body) {
  std::string text = "POST " + a.path + " HTTP/1.1\r\nHost: " + a.host + ":" + std::to_string(a.port) +
                     "\r\nContent-Type: " + std::string(contentType) +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return text + body;
}

}  // namespace

HttpReply httpPost(std::string_view url, std::string_view contentType, const std::string& body,
                   double timeoutMs, std::size_t maxReplyBytes, const std::atomic<bool>* abandon) {
  HttpReply reply;
  const auto address = parseUrl(url);
  if (!address) {
    reply.error = "gateway address is not an http URL: " + std::string(url);
    return reply;
  }
  const CallTime time(timeoutMs, abandon);
  try {
    const Socket socket = connectTo(*address, time);
    sendAll(socket, requestText(*address, contentType, body), time);
    Reader reader(socket, time);
    const Head head = readHead(reader);
    if (head.status != 200) throw CallError{"HTTP status " + std::to_string(head.status)};
    reply.body = readBody(reader, head, maxReplyBytes);
    reply.ok = true;
  } catch (const CallError& e) {
    reply.error = e.text;
  }
  return reply;
}

}  // namespace platform::remoting
