// cardleague-ladder: the local ladder server.
//   cardleague-ladder --port N --db FILE [--host ADDR] [--log FILE]
// Serves POST /amfphp/gateway.php. --port 0 takes a free port. The first line
// on standard output is "listening on HOST:PORT" once requests are taken.
// --log writes one JSON line per call received, each at most 4 KiB.
#include <httplib.h>

#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "gateway.h"
#include "ladder_service.h"
#include "platform/remoting/envelope.h"

namespace {

// Connections are served by a pool of workers, one connection each at a time.
// The time-outs and the request limit return a worker that a slow, idle or
// endless connection holds; the pool is large enough that well over a hundred
// such connections at once still leave workers for everybody else.
constexpr std::size_t kWorkers = 256;
constexpr int kReadTimeoutSeconds = 3;   // between two reads of a request
constexpr int kWriteTimeoutSeconds = 5;  // between two writes of a reply
constexpr int kIdleTimeoutSeconds = 2;   // waiting for the next request on a connection
constexpr std::size_t kRequestsPerConnection = 100;
// Connections the kernel holds for the server before it takes them.
constexpr int kListenBacklog = 512;

// The HTTP server, listening with a backlog that a burst of clients does not
// overflow: the library's own is 5, and a connection beyond it waits a
// second or more for the kernel to try again.
class LadderHttpServer : public httplib::Server {
 public:
  // After a bind; on Linux listening again only changes the backlog.
  bool widenBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db;
  std::string log;
};

int usage(const std::string& why) {
  std::cerr << "cardleague-ladder: " << why << "\nusage: cardleague-ladder --port N --db FILE [--host ADDR] [--log FILE]\n";
  return 2;
}

bool parsePort(const std::string& text, int& port) {
  try {
    std::size_t used = 0;
    port = std::stoi(text, &used);
    return used == text.size() && port >= 0 && port <= 65535;
  } catch (const std::exception&) {
    return false;
  }
}

httplib::Server* running = nullptr;
extern "C" void stopServer(int) {
  if (running) running->stop();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--port") {
      if (!parsePort(value, o.port)) return usage("--port takes 0 to 65535, not " + value);
    } else if (arg == "--db") {
      o.db = value;
    } else if (arg == "--host") {
      o.host = value;
    } else if (arg == "--log") {
      o.log = value;
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (o.db.empty()) return usage("--db is required");
  try {
    ladder::LadderService service(o.db, o.log);
    LadderHttpServer server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_payload_max_length(ladder::kMaxRequestBytes);
    server.set_tcp_nodelay(true);
    server.set_read_timeout(kReadTimeoutSeconds);
    server.set_write_timeout(kWriteTimeoutSeconds);
    server.set_keep_alive_timeout(kIdleTimeoutSeconds);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.Post("/amfphp/gateway.php", [&](const httplib::Request& req, httplib::Response& res) {
      const ladder::GatewayReply reply = ladder::answerRequest(service, req.body);
      res.status = reply.status;
      res.set_content(reply.body, reply.status == 200 ? std::string(platform::remoting::kContentType) : "text/plain");
    });
    const int port = o.port == 0 ? server.bind_to_any_port(o.host) : (server.bind_to_port(o.host, o.port) ? o.port : -1);
    if (port < 0) {
      std::cerr << "cardleague-ladder: cannot listen on " << o.host << ":" << o.port << "\n";
      return 1;
    }
    if (!server.widenBacklog(kListenBacklog)) std::cerr << "cardleague-ladder: the listen backlog stays at the library's\n";
    running = &server;
    std::signal(SIGTERM, stopServer);
    std::signal(SIGINT, stopServer);
    std::cout << "listening on " << o.host << ":" << port << std::endl;
    server.listen_after_bind();
  } catch (const std::exception& e) {
    std::cerr << "cardleague-ladder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
