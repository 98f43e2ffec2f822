#pragma once
// The desktop leaderboard's table in the preferences file (services/sqlite_leaderboard writes
// it): its shape here, so that the store carries its rows into a fresh file when it replaces a
// file whose preferences table has another shape.
namespace ld::prefs {

inline constexpr const char* kLeaderboardSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard ("
    " board TEXT NOT NULL, score INTEGER NOT NULL, day TEXT NOT NULL,"
    " PRIMARY KEY (board, score))";

// What a fresh file takes from the old one: the best rows whose values are sane.
inline constexpr int kCarriedLeaderboardRows = 1000;
inline constexpr int kLongestBoardId = 64;
inline constexpr int kLongestDay = 32;

}  // namespace ld::prefs
