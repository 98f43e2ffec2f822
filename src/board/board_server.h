#pragma once
// The world leaderboard's HTTP side:
//   POST /v1/runs            {"player", "name", "score", "recording"[, "token"]}
//                            201 {"score", "rank"[, "token" on a player's first run]}
//                            400 malformed, 403 wrong token, 409 counted already, 413 past
//                            1 MiB, 422 the replay disagrees or fails, 429 rate, 503 busy or
//                            the store is unreachable
//   GET  /v1/top?n=10&period=all|week|day   {"period", "runs": [{"name", "score", "day"}...]}
//   GET  /v1/players/<id>                   {"name", "best", "day", "rank", "runs"}, 404
// Answers CORS requests for the origins it is told. Every answer is JSON; a refusal says why in
// "error".
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "board/board_store.h"
#include "board/rate_limiter.h"
#include "board/replay_pool.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace ld::board {

struct ServerOptions {
  std::vector<std::string> allowedOrigins;  // CORS; "*" for any
  double runsPerMinutePerPlayer = 20;
  double runsPerMinutePerAddress = 120;
  std::size_t maxBodyBytes = 1u << 20;
  int httpThreads = 64;
};

class BoardServer {
 public:
  BoardServer(ServerOptions options, BoardStore& store, ReplayPool& replays);
  ~BoardServer();
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // Binds (port 0: a free one); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false if it could not.
  bool Serve();
  void Stop();
  bool running() const;

  // What was answered since the start, by kind (the bench tools read them).
  struct Counts {
    std::atomic<long> accepted{0}, refused{0}, busy{0};
  };
  const Counts& counts() const { return counts_; }

 private:
  void PostRun(const httplib::Request& req, httplib::Response& res);
  void GetTop(const httplib::Request& req, httplib::Response& res);
  void GetPlayer(const httplib::Request& req, httplib::Response& res);
  // The CORS headers for the request's origin; false when it has one that is not allowed.
  bool Cors(const httplib::Request& req, httplib::Response& res) const;

  ServerOptions options_;
  BoardStore& store_;
  ReplayPool& replays_;
  RateLimiter perPlayer_, perAddress_;
  static constexpr int kBacklog = 512;
  std::unique_ptr<httplib::Server> http_;
  int listening_ = -1;  // the listening socket, once bound
  Counts counts_;
};

}  // namespace ld::board
