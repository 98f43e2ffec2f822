#pragma once
// Where the world leaderboard keeps its players and verified runs. Two backends share this
// interface (and one test suite): SQLite in one file (the default) and PostgreSQL, which several
// server instances can share. Everything that came in a request reaches SQL as a bound parameter
// only. A store that cannot be reached throws StoreUnavailable; the server answers 503.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ld::board {

struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A verified run as it is kept.
struct RunRow {
  std::string player;         // the player's id
  std::string name;           // the display name it was posted under
  std::int64_t score = 0;     // the score the replay computed
  std::string day;            // "2027-01-03", the server's UTC day it was accepted on
  std::int64_t at = 0;        // seconds since 1970 (UTC) it was accepted at
  std::string recordingHash;  // SHA-256 of the recording: a run counts once
};

struct TopRow {
  std::string name;
  std::int64_t score = 0;
  std::string day;
};

struct PlayerStanding {
  std::string name;
  std::int64_t best = 0;
  std::string day;  // of the best run
  std::int64_t rank = 0;
  std::int64_t runs = 0;
};

class BoardStore {
 public:
  enum class AddResult {
    Added,       // kept; the player is new when `newPlayer` was set
    Duplicate,   // this recording is counted already
    WrongToken,  // the player is known and the token's hash is not theirs
  };

  virtual ~BoardStore() = default;
  // The stored hash of a player's token; empty for an unknown player.
  virtual std::optional<std::string> TokenHash(std::string_view player) = 0;
  virtual bool HasRecording(std::string_view recordingHash) = 0;
  // In one transaction: a known player's token hash must be `tokenHash`; an unknown player is
  // kept with it. The player's name becomes the run's.
  virtual AddResult AddRun(const RunRow& run, std::string_view tokenHash, bool& newPlayer) = 0;
  // Each player's best run accepted at or after `since`, best first (an equal score: the earlier
  // run first), at most `limit`.
  virtual std::vector<TopRow> Top(int limit, std::int64_t since) = 0;
  // 1 + the players whose best is higher than `score`.
  virtual std::int64_t RankOf(std::int64_t score) = 0;
  virtual std::optional<PlayerStanding> Player(std::string_view player) = 0;
  // The runs kept (the load tools check that none went missing).
  virtual std::int64_t RunCount() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws std::invalid_argument for
// another form, StoreUnavailable when the store cannot be opened.
std::unique_ptr<BoardStore> OpenBoardStore(std::string_view where);

}  // namespace ld::board
