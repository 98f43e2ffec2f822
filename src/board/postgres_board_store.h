#pragma once
// The world leaderboard in PostgreSQL (libpqxx), which several server instances can share. A
// lost connection (the database restarting) makes the request at hand fail as unavailable (the
// server answers 503) and the next one connects again.
#include <memory>
#include <mutex>
#include <string>

#include "board/board_store.h"

namespace ld::board {

class PostgresBoardStore final : public BoardStore {
 public:
  // `uri`: a libpq connection URI ("postgresql://user@host:port/db").
  explicit PostgresBoardStore(std::string uri);
  ~PostgresBoardStore() override;

  std::optional<std::string> TokenHash(std::string_view player) override;
  bool HasRecording(std::string_view recordingHash) override;
  AddResult AddRun(const RunRow& run, std::string_view tokenHash, bool& newPlayer) override;
  std::vector<TopRow> Top(int limit, std::int64_t since) override;
  std::int64_t RankOf(std::int64_t score) override;
  std::optional<PlayerStanding> Player(std::string_view player) override;
  std::int64_t RunCount() override;

 private:
  // Runs `work` with a live connection, connecting first when there is none; a broken
  // connection is dropped and reported as StoreUnavailable.
  template <class Work>
  auto With(Work&& work);

  std::string uri_;
  std::mutex mutex_;
  struct Connection;  // libpqxx's connection
  std::unique_ptr<Connection> connection_;
};

}  // namespace ld::board
