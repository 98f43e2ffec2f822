#pragma once
// One game session: the engine with every scene registered, the preferences store installed for the
// game (committed at the end of every frame and when the session ends), the desktop stand-ins for
// the host activity, the games service and analytics, and the game's sound clips.
// main() and the tests build one of these; the front end (window or headless) then runs it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/prefs/store.h"
#include "platform/services/local_clock.h"

namespace ld::prefs {
class SqliteStore;
}

namespace ld::services {
class DesktopHost;
class DesktopGamesService;
class SqliteLeaderboard;
class LogAnalytics;
}  // namespace ld::services

namespace ld::app {

struct SessionOptions {
  std::uint64_t seed = 1;
  std::string prefsPath;       // empty: the default path in the user's data folder
  bool inMemoryPrefs = false;  // nothing written to disk (tests)
  int screenWidth = 720;
  int screenHeight = 1280;
  // The local date and time the session starts at; the device's clock when empty. A set clock moves
  // on with the frames' unscaled time, so a headless run sees the day change on time.
  std::optional<services::LocalDateTime> now;
};

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();  // commits the store and uninstalls it
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }
  prefs::Store& store() { return *store_; }
  const std::string& prefsPath() const { return prefsPath_; }
  // The folder of the preferences file, where what goes beside the saves is kept (screenshots,
  // the last run, compiled shaders); none for saves kept in memory.
  std::optional<std::filesystem::path> savesFolder() const {
    if (prefsPath_.empty()) return std::nullopt;
    return std::filesystem::path(prefsPath_).parent_path();
  }
  // The preferences file, when this session saves to it (not kept in memory, not a second copy).
  std::optional<std::filesystem::path> savesPath() const;
  services::DesktopHost& host() { return *host_; }
  // What the front end shows over the game while the host stands in for an advert; empty if none.
  std::string OverlayText() const;

  // Asks for the first scene (loaded by the next frame); false for an unknown name.
  bool Start(std::string_view sceneName);
  // Steps `frames` frames of 1/60 s with no window; stops early when the game quits.
  // `beforeStep` (the frame's number and time) fills the input before each frame, as a script or
  // a replay does, and returns the time to step it with. Returns the frames stepped.
  int RunHeadless(int frames, const std::function<float(int frame, float dt)>& beforeStep = {});
  // Another copy of the game holds the saves: this one saves nothing.
  bool secondCopy() const;
  // Puts the autopilot at the controls for the rest of the session: it taps to start each run and
  // swipes through the same pointer input a player uses.
  // The autopilot, kept across scene loads; `tiresAfter` > 0 stops its steering that many seconds
  // into each run.
  void EnableBot(float tiresAfter = 0.0f);
  // Makes the writes so far durable (the end-of-frame hook does this every frame).
  void Commit();
  // The app went to the background: commit, and keep the store's files small.
  void OnBackground();
  // What the window tells the player while progress cannot be saved; empty while it can.
  std::string SaveNoticeText() const;

 private:
  // Declared in the order they must outlive each other: the engine goes first.
  std::unique_ptr<prefs::Store> store_;
  prefs::SqliteStore* onDisk_ = nullptr;  // store_ when it is the file on disk
  std::unique_ptr<services::DesktopHost> host_;
  std::unique_ptr<services::SqliteLeaderboard> leaderboard_;  // the games service keeps scores here
  bool leaderboardWaits_ = false;  // in memory until the store, short of room at first, opens
  std::unique_ptr<services::DesktopGamesService> gamesService_;
  std::unique_ptr<services::LogAnalytics> analytics_;
  std::unique_ptr<services::SettableClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::string prefsPath_;
};

}  // namespace ld::app
