#pragma once
// The world leaderboard in one SQLite file: WAL, and every commit synced before a run is answered
// as kept, so a server killed at any moment has every run it answered 201 for.
#include <filesystem>
#include <mutex>

#include "board/board_store.h"

struct sqlite3;

namespace ld::board {

class SqliteBoardStore final : public BoardStore {
 public:
  explicit SqliteBoardStore(const std::filesystem::path& file);
  ~SqliteBoardStore() override;
  SqliteBoardStore(const SqliteBoardStore&) = delete;
  SqliteBoardStore& operator=(const SqliteBoardStore&) = delete;

  std::optional<std::string> TokenHash(std::string_view player) override;
  bool HasRecording(std::string_view recordingHash) override;
  AddResult AddRun(const RunRow& run, std::string_view tokenHash, bool& newPlayer) override;
  std::vector<TopRow> Top(int limit, std::int64_t since) override;
  std::int64_t RankOf(std::int64_t score) override;
  std::optional<PlayerStanding> Player(std::string_view player) override;
  std::int64_t RunCount() override;

 private:
  class Statement;
  void Exec(const char* sql);

  std::mutex mutex_;  // one connection, one statement at a time
  sqlite3* db_ = nullptr;
};

}  // namespace ld::board
