// The server's answer time over HTTP, apart from the disk sync: the store lives on a RAM-backed folder when there
// is one, and the median is what counts.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "server/server.h"
#include "support/temp_dir.h"

namespace {

// Temporary folders go to the RAM-backed one, unless the caller chose a folder of their own: the figure is the
// answer's work, not the disk's.
void UseRamFolder() {
  const std::filesystem::path ram = "/dev/shm";
  std::error_code error;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(ram, error)) setenv("TMPDIR", ram.c_str(), 0);
}

void Post(benchmark::State& state, const char* body) {
  UseRamFolder();
  test::TempDir dir;
  server::Server server;
  server::ServerOptions options;
  options.data_dir = dir.path();
  httplib::Client client("127.0.0.1", server.Start(options));
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  auto login =
      client.Post(server::Server::kPath, R"({"echo": 1, "cmd": "login", "login-token": "bench"})", "text/plain");
  std::string cookie = login->get_header_value("Set-Cookie");
  httplib::Headers headers = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
  for (auto _ : state) {
    auto result = client.Post(server::Server::kPath, headers, body, "text/plain");
    benchmark::DoNotOptimize(result);
  }
  server.Stop();
}

void BM_ShowTimeGoods(benchmark::State& state) {
  Post(state, R"({"echo": 54, "cmd": "show-time-goods", "goods-type": 100})");
}
void BM_StageStart(benchmark::State& state) {
  Post(state, R"({"echo": 15, "cmd": "stage-start", "mode": 0, "stage-id": 1})");
}
void BM_StageClear(benchmark::State& state) {
  Post(state, R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 1, "status": 2, "missions": 1100,
                  "score": 500, "achieved-goods": [[2, 10]], "new-achievements": [[39, 3]]})");
}

BENCHMARK(BM_ShowTimeGoods)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_StageStart)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_StageClear)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
