// The ladder server under load from 8 concurrent clients on loopback, its
// getData answer at 1k, 10k and 100k players (time and bytes), and what the
// client spends encoding a call and decoding its answer.
//   build/default/bench/bench_ladder
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/remoting/amf0.h"
#include "platform/remoting/envelope.h"
#include "support/ladder_server.h"

namespace {

using platform::Array;
using platform::Value;
using namespace platform::remoting;

// Must stay at or below the 50 names loadServer registers first, so that each client's name, p0 to
// p7, is one already sent to the server.
constexpr int kClients = 8;

// Takes args by value and moves them into an envelope of one call; a caller that keeps its array,
// as the encoding benchmark does, pays for a copy.
std::string request(const std::string& call, Array args) { return encodeEnvelope(requestEnvelope({{call, std::move(args)}})); }

// Gives 26 values: the name, then 1 to 5 for i below 5, then 105 to 124 for i from 5 to 24.
Array team(const std::string& name) {
  Array a{Value(name)};
  for (int i = 0; i < 25; ++i) a.emplace_back(i < 5 ? i + 1.0 : 100.0 + i);
  return a;
}

// Each client sends `perClient` requests; the counters give requests a second
// and the 99th percentile of the latency.
void loadServer(benchmark::State& state, const std::string& call) {
  // One server serves every iteration, so whatever the uphero calls change carries over to the
  // next one.
  testsupport::LadderServer server;
  {
    // The inner scope ends this client before the load starts, so its connection does not compete
    // with the measured ones.
    httplib::Client setup("127.0.0.1", server.port());
    for (int i = 0; i < 50; ++i) setup.Post("/amfphp/gateway.php", request("quelvark.uphero", team("p" + std::to_string(i))), "application/x-amf");
  }
  const int perClient = static_cast<int>(state.range(0));
  std::vector<double> latencies;
  for (auto _ : state) {
    // Each thread appends only to its own vector and the outer one keeps its size while they run,
    // so no lock is needed.
    std::vector<std::vector<double>> perThread(kClients);
    // The iteration's time also covers starting the threads, connecting and joining.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    // c is captured by value because the loop changes it while earlier threads still run.
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // Encoded once per client, outside the timed requests; any call other than "read" sends
        // uphero.
        const std::string body = call == "read" ? request("quelvark.read", {Value("p" + std::to_string(c))})
                                                : request("quelvark.uphero", team("p" + std::to_string(c)));
        for (int i = 0; i < perClient; ++i) {
          const auto t0 = std::chrono::steady_clock::now();
          auto res = client.Post("/amfphp/gateway.php", body, "application/x-amf");
          // A failed request ends the program, so a quick error never counts as a fast answer.
          if (!res || res->status != 200) std::abort();
          perThread[c].push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
      });
    // The joins must come before perThread is read below and before it goes out of scope.
    for (auto& t : clients) t.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (auto& l : perThread) latencies.insert(latencies.end(), l.begin(), l.end());
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["req_per_s"] = benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
  // With 3 iterations of 8 clients and 250 requests there are 6000 latencies, so this picks index
  // 5940 of the sorted list, with 59 after it.
  state.counters["p99_us"] = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
}

void BM_ServerRead8Clients(benchmark::State& state) { loadServer(state, "read"); }
void BM_ServerUphero8Clients(benchmark::State& state) { loadServer(state, "uphero"); }
BENCHMARK(BM_ServerRead8Clients)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerUphero8Clients)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One getData request and its answer over a kept-alive connection, with the
// ladder holding range(0) players; answer_bytes is the size of the answer.
void BM_ServerGetData(benchmark::State& state) {
  testsupport::LadderServer server;
  server.seedPlayers(static_cast<std::size_t>(state.range(0)));
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string body = request("quelvark.getData", {});
  std::size_t answerBytes = 0;
  for (auto _ : state) {
    auto res = client.Post("/amfphp/gateway.php", body, "application/x-amf");
    if (!res || res->status != 200) std::abort();
    answerBytes = res->body.size();
  }
  state.counters["answer_bytes"] = static_cast<double>(answerBytes);
}
// Real time is used because the thread mostly waits for the answer, which its own processor time
// would leave out.
BENCHMARK(BM_ServerGetData)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// One uphero call encoded, and a getData answer of 100 rows decoded.
void BM_ClientEncodeCall(benchmark::State& state) {
  const Array args = team("ann");
  for (auto _ : state) benchmark::DoNotOptimize(request("quelvark.uphero", args));
}
BENCHMARK(BM_ClientEncodeCall);

void BM_ClientDecodeLadderAnswer(benchmark::State& state) {
  Array rows;
  for (int i = 0; i < 100; ++i) {
    // Each row ends up with 28 values: the 26 of team, then i and 0.
    Array row = team("player" + std::to_string(i));
    row.emplace_back(i);
    row.emplace_back(0);
    rows.emplace_back(row);
  }
  Value info;
  info.set("initialData", rows);
  Value set;
  set.set("serverInfo", info);
  Envelope reply;
  reply.messages.push_back({"/1/onResult", "null", set});
  // Encoded once before the loop, so only the decoding is timed.
  const std::string wire = encodeEnvelope(reply);
  for (auto _ : state) benchmark::DoNotOptimize(decodeEnvelope(wire));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_ClientDecodeLadderAnswer);

}  // namespace
