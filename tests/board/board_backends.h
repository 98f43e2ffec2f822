#pragma once
// The world leaderboard's two stores, for suites that run against both: SQLite in a temporary
// file, and PostgreSQL in a throwaway cluster started once for the test program.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "board/board_store.h"
#include "support/pg_cluster.h"

namespace ld::board {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(Backend b) {
  return b == Backend::Sqlite ? "Sqlite" : "Postgres";
}

inline testing::PgCluster& SharedCluster() {
  static testing::PgCluster cluster;
  return cluster;
}

// A store of its own for one test; null (with `why` set) when the backend is not on this machine.
// The address it was opened from is in `where`.
inline std::unique_ptr<BoardStore> FreshStore(Backend backend, std::string& where,
                                              std::string& why) {
  static std::atomic<int> counter{0};
  const int n = counter++;
  if (backend == Backend::Sqlite) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("lanedash-board-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    where = "sqlite:" + file.string();
  } else {
    testing::PgCluster& cluster = SharedCluster();
    if (!cluster.available()) {
      why = "PostgreSQL: " + cluster.why();
      return nullptr;
    }
    where = cluster.NewDatabase("board_" + std::to_string(::getpid()) + "_" + std::to_string(n));
  }
  return OpenBoardStore(where);
}

}  // namespace ld::board
