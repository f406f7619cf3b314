#include "http_server.h"

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "request_deadlines.h"

namespace ladder {

struct HttpServerState {
  HttpServerState(std::string p, PostHandler h, const HttpLimits& l)
      : path(std::move(p)), handler(std::move(h)), limits(l), deadlines(l.requestDeadline) {}

  std::string path;
  PostHandler handler;
  HttpLimits limits;
  RequestDeadlines deadlines;
  MHD_Daemon* daemon = nullptr;
  // What the library said while it started; after that it says nothing, so
  // no client can fill the standard error with refused connections.
  std::mutex startMutex;
  bool started = false;
  std::string startError;
};

namespace {

// The body of one request as it arrives.
struct Exchange {
  std::string body;
  bool tooLarge = false;
};

HttpServerState& stateOf(void* cls) { return *static_cast<HttpServerState*>(cls); }

RequestDeadlines::Peer* peerOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<RequestDeadlines::Peer*>(info->socket_context) : nullptr;
}

MHD_Result answer(MHD_Connection* connection, const HttpAnswer& a) {
  MHD_Response* response =
      MHD_create_response_from_buffer(a.body.size(), const_cast<char*>(a.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;  // no memory: the connection is closed
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, a.contentType.c_str());
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(a.status), response);
  MHD_destroy_response(response);
  return queued;
}

HttpAnswer tooLarge(const HttpLimits& limits) {
  return {413, "the request body passes " + std::to_string(limits.maxBodyBytes) + " bytes"};
}

// The length the request says its body has, when it says one.
std::optional<unsigned long long> declaredLength(MHD_Connection* connection) {
  const char* text = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  if (!text) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text) return std::nullopt;
  return n;
}

MHD_Result serveRequest(HttpServerState& s, MHD_Connection* connection, const char* url, const char* method,
                        const char* upload, std::size_t* uploadSize, void** context) {
  auto* exchange = static_cast<Exchange*>(*context);
  if (!exchange) {
    if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0 || s.path != url) return answer(connection, {404, "not found"});
    if (auto length = declaredLength(connection); length && *length > s.limits.maxBodyBytes)
      return answer(connection, tooLarge(s.limits));
    *context = new Exchange;
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    // Past the cap the rest is read and dropped, within the request's deadline.
    exchange->tooLarge = exchange->tooLarge || exchange->body.size() + *uploadSize > s.limits.maxBodyBytes;
    if (exchange->tooLarge)
      std::string().swap(exchange->body);
    else
      exchange->body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  s.deadlines.requestArrived(peerOf(connection));
  if (exchange->tooLarge) return answer(connection, tooLarge(s.limits));
  return answer(connection, s.handler(exchange->body));
}

// Called once the headers are in, then with each piece of the body, then
// once more with none when the request has wholly arrived. Nothing may be
// thrown back into the library: a request that cannot be served (no memory)
// closes its connection.
MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload, std::size_t* uploadSize, void** context) {
  try {
    return serveRequest(stateOf(cls), connection, url, method, upload, uploadSize, context);
  } catch (const std::exception&) {
    return MHD_NO;
  }
}

void onRequestDone(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode how) {
  delete static_cast<Exchange*>(*context);
  *context = nullptr;
  if (how == MHD_REQUEST_TERMINATED_COMPLETED_OK) stateOf(cls).deadlines.replySent(peerOf(connection));
}

void onConnection(void* cls, MHD_Connection* connection, void** socketContext, MHD_ConnectionNotificationCode what) {
  RequestDeadlines& deadlines = stateOf(cls).deadlines;
  if (what == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info) return;
    try {
      *socketContext = deadlines.opened(info->connect_fd);
    } catch (const std::exception&) {
      ::shutdown(info->connect_fd, SHUT_RDWR);  // no connection goes unwatched
    }
  } else if (*socketContext) {
    deadlines.closed(static_cast<RequestDeadlines::Peer*>(*socketContext));
    *socketContext = nullptr;
  }
}

void onLibraryMessage(void* cls, const char* format, va_list args) {
  HttpServerState& s = stateOf(cls);
  std::lock_guard lock(s.startMutex);
  if (s.started || !s.startError.empty()) return;
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  s.startError = text;
  while (!s.startError.empty() && (s.startError.back() == '\n' || s.startError.back() == '.')) s.startError.pop_back();
}

// A socket bound to host:port and listening; throws when there is none.
int listenOn(const std::string& host, int port, int backlog) {
  const std::string where = host + ":" + std::to_string(port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int e = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); e != 0)
    throw std::runtime_error("cannot listen on " + where + ": " + gai_strerror(e));
  std::string why = "no address";
  for (const addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, backlog) == 0) {
      freeaddrinfo(found);
      return fd;
    }
    why = std::strerror(errno);
    close(fd);
  }
  freeaddrinfo(found);
  throw std::runtime_error("cannot listen on " + where + ": " + why);
}

int boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return -1;
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

// The connections the process can hold open: as many as wanted when the
// limit on open files allows it or can be raised to, fewer otherwise. Some
// files stay for the database, the log and the threads' own.
unsigned connectionsWithinFileLimit(unsigned wanted) {
  constexpr rlim_t kOtherFiles = 64;
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return wanted;
  const rlim_t needed = wanted + kOtherFiles;
  if (files.rlim_cur < needed) {
    files.rlim_cur = std::min(files.rlim_max, needed);
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur >= needed) return wanted;
  return files.rlim_cur > 2 * kOtherFiles ? static_cast<unsigned>(files.rlim_cur - kOtherFiles) : kOtherFiles;
}

MHD_Daemon* startDaemon(HttpServerState& s, int listenFd) {
  const HttpLimits& l = s.limits;
  const unsigned connections = connectionsWithinFileLimit(l.connections);
  // The logger comes first, so that it hears every complaint about the rest.
  return MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &onRequest, &s,
      MHD_OPTION_EXTERNAL_LOGGER, &onLibraryMessage, &s, MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(listenFd),
      MHD_OPTION_THREAD_POOL_SIZE, l.threads, MHD_OPTION_CONNECTION_LIMIT, connections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, l.connectionsPerAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      l.memoryPerConnection, MHD_OPTION_CONNECTION_TIMEOUT, l.idleSeconds, MHD_OPTION_NOTIFY_CONNECTION, &onConnection,
      &s, MHD_OPTION_NOTIFY_COMPLETED, &onRequestDone, &s, MHD_OPTION_END);
}

}  // namespace

HttpServer::HttpServer(const std::string& host, int port, std::string path, PostHandler handler, const HttpLimits& limits)
    : state_(std::make_unique<HttpServerState>(std::move(path), std::move(handler), limits)) {
  const int fd = listenOn(host, port, limits.listenBacklog);
  port_ = boundPort(fd);
  state_->daemon = startDaemon(*state_, fd);
  std::lock_guard lock(state_->startMutex);
  if (!state_->daemon) {
    close(fd);
    throw std::runtime_error("cannot start the HTTP workers" + (state_->startError.empty() ? "" : ": " + state_->startError));
  }
  state_->started = true;
}

HttpServer::~HttpServer() { MHD_stop_daemon(state_->daemon); }

}  // namespace ladder
