#pragma once
// The world leaderboard's client over HTTP (cpp-httplib), for the desktop. Everything that
// touches the network or the file runs on a worker thread of its own: a finished run handed over
// is first kept in the saves' outbox (BoardOutbox), then posted; a run the server cannot take now
// (no network, 429, 5xx) waits there and is posted again later, with a growing pause, also in a
// later session; a run the server refuses for good (400, 403, 409, 413, 422) is dropped, with a
// log line. After each accepted run, and when asked, the world's top ten of all time and of the
// week and the player's own rank are fetched.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/services/board_outbox.h"
#include "platform/services/world_board.h"

namespace httplib {
class Client;
}

namespace ld::net {

class HttpWorldBoard final : public services::WorldBoardClient {
 public:
  // `server`: "http://host:port" (or https); `outbox`: where runs and the player's identity are
  // kept (the saves' tables).
  HttpWorldBoard(std::string server, std::unique_ptr<services::BoardOutbox> outbox);
  // The client for the saves in `saves` (empty: kept in memory), posting to `server` (kept with
  // the saves for later sessions; "off" forgets it; empty: the one kept); none when no server
  // is named.
  static std::unique_ptr<HttpWorldBoard> Open(const std::filesystem::path& saves,
                                              const std::string& server);
  // Stops the worker once the request under way is answered or times out; what was not posted
  // stays in the outbox.
  ~HttpWorldBoard() override;
  HttpWorldBoard(const HttpWorldBoard&) = delete;
  HttpWorldBoard& operator=(const HttpWorldBoard&) = delete;

  void Submit(std::string recording, std::int64_t score) override;
  void Refresh() override;
  std::optional<services::WorldBoardView> board() const override;
  std::string name() const override;
  bool SetName(const std::string& name) override;
  int pending() const override;

  // Waits until the worker has done all it can for now (every run handed over posted, or
  // waiting for a retry) or `timeout` passes; true when nothing is left unposted.
  bool Flush(std::chrono::milliseconds timeout);
  const std::string& server() const { return server_; }

 private:
  enum class Posted { Accepted, Refused, Later };
  void Work();
  Posted Post(const services::BoardOutbox::Run& run, const std::string& name);
  void Fetch();
  // A client for one round of requests, known to the destructor while it is in use.
  std::unique_ptr<httplib::Client> Begin(std::chrono::seconds readTimeout);
  void End();

  const std::string server_;
  std::unique_ptr<services::BoardOutbox> outbox_;  // the worker's, once it runs
  std::string playerId_;

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::pair<std::string, std::int64_t>> inbox_;
  std::optional<std::string> newName_;
  std::string name_;
  bool refresh_ = true;  // the board is fetched once at start
  bool working_ = true;
  bool stopping_ = false;
  std::optional<services::WorldBoardView> board_;
  std::atomic<int> kept_{0};  // runs in the outbox
  std::chrono::steady_clock::time_point retryAt_{};
  std::chrono::seconds backoff_{0};
  httplib::Client* active_ = nullptr;  // the request under way, stopped when the client goes
  std::thread worker_;
};

}  // namespace ld::net
