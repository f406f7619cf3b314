// cardleague-ladder: the local ladder server.
//   cardleague-ladder --port N --db FILE [--host ADDR] [--log FILE]
// Serves POST /amfphp/gateway.php. --port 0 takes a free port. The first line
// on standard output is "listening on HOST:PORT" once requests are taken.
// --log writes one JSON line per call received.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "gateway.h"
#include "ladder_service.h"
#include "platform/remoting/envelope.h"

namespace {

constexpr std::size_t kMaxRequestBytes = 64 * 1024;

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
    httplib::Server server;
    server.set_payload_max_length(kMaxRequestBytes);
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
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
