#pragma once
// The ladder's HTTP front, on libmicrohttpd: a few threads each wait on many
// connections at once, so a slow, idle or endless client holds a connection
// and its bounded memory, never a thread that others need. Each connection is
// bounded (HttpLimits): so many at once from one address and in all, so much
// memory for its request line and headers, the body cap, an idle time-out,
// and one deadline for a whole request (line, headers and body), counted
// from the moment the connection opened or its last reply went out; a
// connection past it is cut, however steadily it trickles.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ladder {

struct HttpLimits {
  // The threads that serve the connections.
  unsigned threads = 4;
  unsigned connections = 2048;
  unsigned connectionsPerAddress = 32;
  // For the request line, the headers and the read buffer of a connection.
  std::size_t memoryPerConnection = 32 * 1024;
  // A larger body is answered 413.
  std::size_t maxBodyBytes = 64 * 1024;
  // A connection on which no byte moves for this long is closed.
  unsigned idleSeconds = 3;
  std::chrono::milliseconds requestDeadline{5000};
  // Connections the kernel holds before the server takes them.
  int listenBacklog = 512;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
};

// Answers the body of a POST to the served path. Runs on the server's
// threads, on several at once.
using PostHandler = std::function<HttpAnswer(std::string_view body)>;

struct HttpServerState;

class HttpServer {
 public:
  // Listens on host:port (port 0 takes a free one) and starts the threads;
  // throws std::runtime_error saying why when it cannot do either. Anything
  // but a POST to `path` is answered 404.
  HttpServer(const std::string& host, int port, std::string path, PostHandler handler, const HttpLimits& limits = {});
  // Closes every connection and ends the threads.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }

 private:
  std::unique_ptr<HttpServerState> state_;
  int port_ = 0;
};

}  // namespace ladder
