#pragma once
// What the world leaderboard's client keeps with the saves, in tables of their own in the
// preferences file (through a connection of its own, bound parameters only): the runs waiting to
// be posted, oldest first, and the player's identity on the board (a random id made on first use,
// the token the server gave, the display name, the server's address). Everything read back is
// checked as outside input: a value of the wrong shape reads as absent.
//
// Used from one thread at a time (the client's worker once it has started).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ld::services {

class BoardOutbox {
 public:
  struct Run {
    std::int64_t id = 0;
    std::int64_t score = 0;
    std::string recording;
  };
  static constexpr std::size_t kMaxRecordingBytes = 1u << 20;
  static constexpr std::size_t kMaxRuns = 200;  // the oldest go past this

  // An empty path keeps everything in memory (a session without saves).
  explicit BoardOutbox(const std::filesystem::path& file = {});
  ~BoardOutbox();
  BoardOutbox(const BoardOutbox&) = delete;
  BoardOutbox& operator=(const BoardOutbox&) = delete;

  bool persistent() const { return persistent_; }
  // The server named in the saves at `file`, read without writing anything (no tables are made);
  // empty when there is none.
  static std::string SavedServer(const std::filesystem::path& file);
  // False when it could not be kept (logged).
  bool Add(std::int64_t score, std::string_view recording);
  std::vector<Run> Oldest(int limit) const;
  void Remove(std::int64_t id);
  int count() const;

  // The player's id: made (and kept) on first use. 32 hex digits.
  std::string PlayerId();
  // Forgets the id and its token: the next PlayerId() is a new one.
  void ForgetPlayer();
  std::string Token() const;  // empty before the first accepted run
  void SetToken(std::string_view token);
  std::string Name() const;  // empty when none was chosen
  void SetName(std::string_view name);
  std::string Server() const;  // empty: no server named
  void SetServer(std::string_view url);

 private:
  std::optional<std::string> Get(std::string_view key) const;
  void Put(std::string_view key, std::string_view value);
  bool Open(const std::string& where);

  sqlite3* db_ = nullptr;
  bool persistent_ = false;
};

// An address the client can post to: "http://" or "https://", a host, an optional port, no path
// past "/" and no spaces; at most 200 characters.
bool IsBoardServerUrl(std::string_view url);

}  // namespace ld::services
