#pragma once
// A world leaderboard server for one test: a store of the backend asked for, replays in child
// processes of the real lanedash-board program, and the HTTP side on a free loopback port,
// served on a thread until the fixture goes. Also the genuine runs the tests post, played once
// per test program.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "board/board_server.h"
#include "board/replay_pool.h"
#include "board_backends.h"
#include "support/genuine_run.h"

namespace ld::board {

inline const testing::GenuineRun& Genuine(std::uint64_t seed) {
  static std::map<std::uint64_t, testing::GenuineRun> runs;
  auto it = runs.find(seed);
  if (it == runs.end()) {
    std::optional<testing::GenuineRun> run = testing::PlayGenuineRun(seed);
    if (!run) throw std::runtime_error("seed " + std::to_string(seed) + " played no whole run");
    it = runs.emplace(seed, std::move(*run)).first;
  }
  return it->second;
}

struct BoardFixture {
  BoardFixture(std::unique_ptr<BoardStore> s, ServerOptions options = {}, int workers = 4,
               std::size_t queue = 64, ReplayLimits limits = {})
      : store(std::move(s)),
        pool(LD_BOARD_BINARY, workers, queue, limits),
        server(std::move(options), *store, pool) {
    port = server.Bind("127.0.0.1", 0);
    serving = std::thread([this] { server.Serve(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.running() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BoardFixture() {
    server.Stop();
    serving.join();
  }
  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(std::chrono::seconds(60));
    return c;
  }
  // Posts a body; the status and the answer's JSON (null when it is not JSON).
  std::pair<int, nlohmann::json> Post(const std::string& body,
                                      const httplib::Headers& headers = {}) const {
    httplib::Client c = Client();
    const httplib::Result r = c.Post("/v1/runs", headers, body, "application/json");
    if (!r) return {0, nullptr};
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
  }
  std::pair<int, nlohmann::json> Get(const std::string& path) const {
    httplib::Client c = Client();
    const httplib::Result r = c.Get(path);
    if (!r) return {0, nullptr};
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
  }

  std::unique_ptr<BoardStore> store;
  ReplayPool pool;
  BoardServer server;
  std::thread serving;
  int port = -1;
};

inline std::string RunBody(const std::string& player, const std::string& name, std::int64_t score,
                           const std::string& recording, const std::string& token = "") {
  nlohmann::json body{
      {"player", player}, {"name", name}, {"score", score}, {"recording", recording}};
  if (!token.empty()) body["token"] = token;
  return body.dump();
}

}  // namespace ld::board
