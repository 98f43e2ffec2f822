// The world leaderboard under load on loopback, and under faults: genuine runs (played headless
// here, each seed its own track) posted by concurrent clients to a lanedash-board started by the
// tool, every one of them verified by replay; then the figures: the replay rate per core (in this
// process, and through the server's pool of child processes), the answers' p50/p99 time, and
// whether any run answered 201 is missing from the store afterwards.
//
//   board_load_tool [--runs 2000] [--clients 50] [--workers 8] [--store sqlite|postgresql]
//                   [--kill-at N]        kill -9 the server after N runs kept, and start it again
//                   [--db-restart-at N]  restart PostgreSQL after N runs kept (with --store
//                                        postgresql)
// Everything listens on 127.0.0.1; every loop is bounded. Not a test: it prints figures.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board/board_store.h"
#include "board/run_check.h"
#include "board/secrets.h"
#include "platform/engine/log.h"
#include "support/genuine_run.h"
#include "support/pg_cluster.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The server as a child process; started again on the same port after a kill.
struct ServerProcess {
  std::string store;
  int workers = 8;
  int port = 0;
  pid_t pid = -1;

  bool Start() {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string w = std::to_string(workers);
    std::vector<std::string> args = {LD_BOARD_BINARY,
                                     "--listen",
                                     listen,
                                     "--store",
                                     store,
                                     "--workers",
                                     w,
                                     "--queue",
                                     "4096",
                                     "--player-rate",
                                     "1e9",
                                     "--address-rate",
                                     "1e9"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int r = posix_spawn(&pid, LD_BOARD_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (r != 0) {
      close(out[0]);
      return false;
    }
    // "listening on 127.0.0.1:PORT" once it is ready.
    std::string text;
    char c;
    while (text.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) text += c;
    close(out[0]);
    const std::size_t colon = text.rfind(':');
    if (text.rfind("listening on ", 0) != 0 || colon == std::string::npos) return false;
    port = std::stoi(text.substr(colon + 1));
    return true;
  }
  void Kill() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  void Stop() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

struct Percentiles {
  double p50 = 0, p99 = 0, max = 0;
};
Percentiles Of(std::vector<double> v) {
  Percentiles p;
  if (v.empty()) return p;
  std::sort(v.begin(), v.end());
  p.p50 = v[v.size() / 2];
  p.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  p.max = v.back();
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 2000, clients = 50, workers = 8, killAt = -1, dbRestartAt = -1;
  std::string backend = "sqlite";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--runs")
      runs = std::max(1, std::stoi(v));
    else if (a == "--clients")
      clients = std::max(1, std::stoi(v));
    else if (a == "--workers")
      workers = std::max(1, std::stoi(v));
    else if (a == "--kill-at")
      killAt = std::stoi(v);
    else if (a == "--db-restart-at")
      dbRestartAt = std::stoi(v);
    else if (a == "--store")
      backend = v;
    else {
      std::fprintf(stderr, "board_load_tool: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  // The game's log lines of the runs played here are not the figures.
  ld::engine::SetLogSink([](ld::engine::LogLevel, std::string_view, std::string_view) {});

  // 1. Genuine runs, each seed's own.
  const auto played = Clock::now();
  std::vector<ld::testing::GenuineRun> genuine;
  long frames = 0;
  for (std::uint64_t seed = 1; static_cast<int>(genuine.size()) < runs && seed < 100000u; ++seed)
    if (auto run = ld::testing::PlayGenuineRun(seed)) genuine.push_back(std::move(*run));
  std::printf("played %zu genuine runs in %.1f s\n", genuine.size(),
              Seconds(Clock::now() - played));

  // 2. The replay itself on one core, in this process: what a run costs to verify.
  {
    const int n = std::min<int>(200, static_cast<int>(genuine.size()));
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
      const ld::board::CheckResult r =
          ld::board::CheckRun(genuine[static_cast<std::size_t>(i)].recording);
      frames += r.frames;
      if (r.status != ld::board::CheckResult::Status::Scored ||
          r.score != genuine[static_cast<std::size_t>(i)].score)
        std::printf("replay %d disagrees: %s\n", i, r.reason.c_str());
    }
    const double s = Seconds(Clock::now() - start);
    std::printf(
        "replay on one core, in process: %.0f runs/s (%.0f frames/s; %.1f s of play a run "
        "on average)\n",
        n / s, frames / s, frames / 60.0 / n);
  }

  // 3. The server and its store.
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/lanedash-load-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  std::unique_ptr<ld::testing::PgCluster> cluster;
  ServerProcess server;
  server.workers = workers;
  if (backend == "postgresql") {
    cluster = std::make_unique<ld::testing::PgCluster>();
    if (!cluster->available()) {
      std::printf("no PostgreSQL: %s\n", cluster->why().c_str());
      return 1;
    }
    server.store = cluster->uri();
  } else {
    server.store = "sqlite:" + (folder / "board.db").string();
  }
  if (!server.Start()) {
    std::printf("the server did not start\n");
    return 1;
  }
  std::printf("server on 127.0.0.1:%d, %d replay workers, store %s\n", server.port, workers,
              backend.c_str());

  std::mutex lock;
  std::vector<double> latencies;
  std::vector<std::size_t> kept;  // indexes of the runs answered 201 (or 409 on a retry)
  std::atomic<int> accepted{0}, busy{0}, unreachable{0}, refused{0}, next{0};
  std::atomic<bool> faultDone{false};
  const auto began = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      std::string player = "load-" + std::to_string(c) + "-0123456789abcdef";
      std::string token;
      int identities = 0;
      for (;;) {
        const int i = next++;
        if (i >= static_cast<int>(genuine.size())) return;
        const ld::testing::GenuineRun& run = genuine[static_cast<std::size_t>(i)];
        json body{{"player", player},
                  {"name", "Load " + std::to_string(c)},
                  {"score", run.score},
                  {"recording", run.recording}};
        bool retried = false;
        for (int attempt = 0; attempt < 600; ++attempt) {
          if (!token.empty()) body["token"] = token;
          httplib::Client http("127.0.0.1", server.port);
          http.set_read_timeout(std::chrono::seconds(60));
          const auto sent = Clock::now();
          const httplib::Result r = http.Post("/v1/runs", body.dump(), "application/json");
          const double took = Seconds(Clock::now() - sent);
          if (r && r->status == 201) {
            const json answer = json::parse(r->body, nullptr, false);
            if (answer.is_object() && answer.contains("token")) token = answer["token"];
            const std::lock_guard g(lock);
            latencies.push_back(took);
            kept.push_back(static_cast<std::size_t>(i));
            ++accepted;
            break;
          }
          if (r && r->status == 409 && retried) {
            // Kept by a server that died before it could answer.
            const std::lock_guard g(lock);
            kept.push_back(static_cast<std::size_t>(i));
            ++accepted;
            break;
          }
          if (r && r->status == 403 && token.empty()) {
            // The player's first run was kept and its token lost with the killed server's
            // answer: as the game does, a new id, and the run again.
            player = "load-" + std::to_string(c) + "-" + std::to_string(++identities) +
                     "-0123456789abcdef";
            body["player"] = player;
            body.erase("token");
            retried = true;
            continue;
          }
          if (r && r->status != 503) {
            std::printf("run %d refused: %d %s\n", i, r->status, r->body.c_str());
            ++refused;
            break;
          }
          (r ? busy : unreachable)++;
          retried = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      }
    });
  std::thread fault([&] {
    const int at = killAt >= 0 ? killAt : dbRestartAt;
    if (at < 0) return;
    while (accepted < at && next < static_cast<int>(genuine.size()))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = Clock::now();
    if (killAt >= 0) {
      server.Kill();
      std::printf("server killed (kill -9) after %d runs kept\n", accepted.load());
      if (!server.Start()) std::printf("the server did not start again\n");
    } else if (cluster) {
      cluster->Stop();
      std::printf("PostgreSQL stopped after %d runs kept\n", accepted.load());
      std::this_thread::sleep_for(std::chrono::seconds(2));
      if (!cluster->Start()) std::printf("PostgreSQL did not start again\n");
    }
    std::printf("back after %.2f s\n", Seconds(Clock::now() - start));
    faultDone = true;
  });
  for (std::thread& t : threads) t.join();
  fault.join();
  const double wall = Seconds(Clock::now() - began);
  server.Stop();

  // 4. Nothing answered 201 is missing, nothing is there twice.
  std::unique_ptr<ld::board::BoardStore> store = ld::board::OpenBoardStore(server.store);
  int missing = 0;
  for (const std::size_t i : kept)
    if (!store->HasRecording(ld::board::Sha256Hex(genuine[i].recording))) ++missing;
  const Percentiles p = Of(latencies);
  std::printf(
      "%d of %zu runs kept in %.1f s by %d clients: %.0f runs/s, %.0f runs/s a replay "
      "worker\n",
      accepted.load(), genuine.size(), wall, clients, accepted / wall, accepted / wall / workers);
  std::printf("answer times (201): p50 %.0f ms, p99 %.0f ms, max %.0f ms\n", p.p50 * 1000,
              p.p99 * 1000, p.max * 1000);
  std::printf("retried: %d answered 503, %d unreachable; refused: %d\n", busy.load(),
              unreachable.load(), refused.load());
  std::printf("store holds %lld runs; answered 201 and missing: %d\n",
              static_cast<long long>(store->RunCount()), missing);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return missing == 0 ? 0 : 1;
}
