#pragma once
// The desktop games service's own leaderboard: the scores posted to each leaderboard identifier,
// with the day each was posted, kept in a table of their own in the preferences file (through a
// connection of their own, with bound parameters only). A score already on a board is not posted
// twice. A file that cannot be used leaves the board in memory for the session (logged).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ld::services {

class SqliteLeaderboard {
 public:
  struct Entry {
    std::int64_t score = 0;
    std::string date;  // "2026-12-24"
  };

  // An empty path keeps the board in memory only.
  explicit SqliteLeaderboard(const std::filesystem::path& file = {});
  ~SqliteLeaderboard();
  SqliteLeaderboard(const SqliteLeaderboard&) = delete;
  SqliteLeaderboard& operator=(const SqliteLeaderboard&) = delete;

  // Posts a score (only a positive one); false when it was on the board already or could not be
  // written.
  bool Add(std::string_view board, std::int64_t score, std::string_view date);
  // The board's best scores, best first (an equal score: the earlier day first), at most `limit`.
  // The file is outside input: a score that is not a whole number of at most ten digits (what a
  // row has room for) is left out.
  std::vector<Entry> Top(std::string_view board, int limit) const;
  // A board kept in memory moves into `file` (a store that had no room at the start has been
  // opened since), with the scores posted meanwhile; false, the board staying in memory, when
  // the file cannot be used. A board already in a file stays where it is.
  bool MoveToFile(const std::filesystem::path& file);
  // False when the board lives in memory only.
  bool persistent() const { return persistent_; }

 private:
  bool Open(const std::string& where);
  void Close();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* top_ = nullptr;
  bool persistent_ = false;
};

}  // namespace ld::services
