// cardleague-ladder: the local ladder server.
//   cardleague-ladder --port N --db FILE [--host ADDR] [--log FILE] [--stale-after SECONDS]
// Serves POST /amfphp/gateway.php. --port 0 takes a free port. The first line
// on standard output is "listening on HOST:PORT" once requests are taken;
// a server that cannot listen or start its threads says why on one line
// starting "cardleague-ladder: " and exits with status 1 instead.
// --log writes one JSON line per call received, each at most 4 KiB.
// --stale-after: how long an unfinished registration holds its name without
// a call (30 s by default).
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>

#include "gateway.h"
#include "http_server.h"
#include "ladder_service.h"
#include "platform/remoting/envelope.h"

namespace {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db;
  std::string log;
  std::chrono::milliseconds staleAfter = ladder::kDefaultStaleAfter;
};

int usage(const std::string& why) {
  std::cerr << "cardleague-ladder: " << why
            << "\nusage: cardleague-ladder --port N --db FILE [--host ADDR] [--log FILE] [--stale-after SECONDS]\n";
  return 2;
}

// A whole number from lo to hi, all of the text.
bool parseWhole(const std::string& text, int lo, int hi, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size() && out >= lo && out <= hi;
  } catch (const std::exception&) {
    return false;
  }
}

// Fills o from the command line; an error's text when it does not parse.
std::string parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return arg + " needs a value";
    const std::string value = argv[++i];
    int seconds = 0;
    if (arg == "--port") {
      if (!parseWhole(value, 0, 65535, o.port)) return "--port takes 0 to 65535, not " + value;
    } else if (arg == "--db") {
      o.db = value;
    } else if (arg == "--host") {
      o.host = value;
    } else if (arg == "--log") {
      o.log = value;
    } else if (arg == "--stale-after") {
      if (!parseWhole(value, 0, 24 * 3600, seconds)) return "--stale-after takes 0 to 86400 seconds, not " + value;
      o.staleAfter = std::chrono::seconds(seconds);
    } else {
      return "unknown option " + arg;
    }
  }
  return o.db.empty() ? "--db is required" : "";
}

ladder::HttpAnswer gatewayAnswer(ladder::LadderService& service, std::string_view body) {
  ladder::GatewayReply reply = ladder::answerRequest(service, body);
  return {reply.status, std::move(reply.body),
          reply.status == 200 ? std::string(platform::remoting::kContentType) : "text/plain"};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const std::string error = parseOptions(argc, argv, o); !error.empty()) return usage(error);
  // SIGTERM and SIGINT are waited for below; every thread started from here
  // on has them blocked, so they reach that wait and nothing else.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    ladder::LadderService service(o.db, o.log, o.staleAfter);
    ladder::HttpLimits limits;
    limits.maxBodyBytes = ladder::kMaxRequestBytes;
    ladder::HttpServer server(o.host, o.port, "/amfphp/gateway.php",
                              [&service](std::string_view body) { return gatewayAnswer(service, body); }, limits);
    std::cout << "listening on " << o.host << ":" << server.port() << std::endl;
    int signal = 0;
    sigwait(&stops, &signal);
  } catch (const std::exception& e) {
    std::cerr << "cardleague-ladder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
