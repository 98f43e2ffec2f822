#pragma once
// The world leaderboard as the game reaches it: runs handed over to be posted (never in a
// frame: a client posts them on its own time), the world's top runs and the player's own rank
// as last fetched, and the player's display name. The desktop's client posts over HTTP on a
// thread of its own (platform/net/http_world_board.h); a build without one (the browser's, for
// now) has no client, and the game shows the local board.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ld::services {

struct WorldRun {
  std::string name;
  std::int64_t score = 0;
  std::string day;  // "2027-01-03"
};

struct WorldBoardView {
  std::vector<WorldRun> allTime;  // best first, at most ten
  std::vector<WorldRun> week;
  std::optional<std::int64_t> ownRank;  // none until the player has a run on the board
  std::optional<std::int64_t> ownBest;
};

class WorldBoardClient {
 public:
  virtual ~WorldBoardClient() = default;
  // A finished run: its recording (as the game keeps it) and its final score. Kept with the
  // saves until the server has answered for it.
  virtual void Submit(std::string recording, std::int64_t score) = 0;
  // Asks for the board again; board() has it once it has come.
  virtual void Refresh() = 0;
  // The board as last fetched; none before the first answer, and none while the server cannot
  // be reached.
  virtual std::optional<WorldBoardView> board() const = 0;
  virtual std::string name() const = 0;
  // False, with nothing changed, for a name the server would refuse (3 to 16 letters, digits,
  // spaces, _ and -).
  virtual bool SetName(const std::string& name) = 0;
  // Runs handed over and not yet answered for.
  virtual int pending() const = 0;
};

// The client the game talks to; set by the app, not owned; null when there is none.
WorldBoardClient* CurrentWorldBoard();
void SetCurrentWorldBoard(WorldBoardClient* client);

// The names the world leaderboard takes: 3 to 16 ASCII letters, digits, spaces, '_' and '-',
// neither starting nor ending with a space.
bool IsBoardName(const std::string& name);

}  // namespace ld::services
