#include "app/session.h"

#include <filesystem>

#include "audio/run_sounds.h"
#include "core/game_texts.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_games_service.h"
#include "platform/services/desktop_host.h"
#include "platform/services/games_service.h"
#include "platform/services/host_activity.h"
#include "platform/services/log_analytics.h"
#include "platform/services/sqlite_leaderboard.h"
#include "scenes/save_notice.h"
#include "scenes/scene_registry.h"
#include "track/autopilot.h"

namespace ld::app {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// The desktop games service's sign-in answer: 1 signed in, 0 refused or signed out.
constexpr std::string_view kSignedInKey = "GamesServiceSignedIn";

// Failed commits in a row before the player is told: a file busy for a moment (a backup reading
// it) should not flash the notice.
constexpr long kFailuresBeforeNotice = 30;

std::unique_ptr<prefs::Store> OpenStore(const SessionOptions& options, std::string& path,
                                        prefs::SqliteStore*& onDisk) {
  onDisk = nullptr;
  if (options.inMemoryPrefs) {
    path.clear();
    return std::make_unique<prefs::MemoryStore>();
  }
  const std::filesystem::path file = prefs::ResolvePrefsPath(options.prefsPath);
  path = file.string();
  auto store = std::make_unique<prefs::SqliteStore>(file);
  if (store->secondCopy())
    engine::LogError("Session", "another copy of the game is running on " + path +
                                    "; this one plays without saving");
  else if (store->reopenPending())
    engine::LogError("Session", "progress cannot be saved to " + path +
                                    " for now (no room); it is kept and saved once there is room");
  else if (!store->persistent())
    engine::LogError("Session", "progress cannot be saved to " + path + " (kept in memory only)");
  onDisk = store.get();
  return store;
}

}  // namespace

Session::Session(const SessionOptions& options) {
  store_ = OpenStore(options, prefsPath_, onDisk_);
  prefs::PlayerPrefs::SetStore(store_.get());
  host_ = std::make_unique<services::DesktopHost>();
  services::SetCurrentHost(host_.get());
  // The desktop leaderboard lives in the preferences file, and is written only by the copy of the
  // game that saves; any other session keeps it in memory.
  const auto* saves = dynamic_cast<const prefs::SqliteStore*>(store_.get());
  leaderboard_ = std::make_unique<services::SqliteLeaderboard>(
      saves && saves->persistent() && !saves->secondCopy() ? saves->path()
                                                           : std::filesystem::path());
  gamesService_ = std::make_unique<services::DesktopGamesService>(leaderboard_.get());
  // The sign-in is remembered across starts once answered, as a games service would: a stored 1
  // is signed in (anything else is not: the store is outside input).
  gamesService_->RememberSignIn(store_->GetInt(kSignedInKey, 0) == 1, [this](bool signedIn) {
    store_->SetInt(kSignedInKey, signedIn ? 1 : 0);
  });
  services::SetCurrentGamesService(gamesService_.get());
  analytics_ = std::make_unique<services::LogAnalytics>();
  services::SetCurrentAnalytics(analytics_.get());
  if (options.now) {
    clock_ = std::make_unique<services::SettableClock>(*options.now);
    services::SetCurrentClock(clock_.get());
  }

  engine::EngineConfig config;
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  engine_ = std::make_unique<engine::Engine>(config);
  engine_->SetScreenSize(options.screenWidth, options.screenHeight);
  // Developer screenshots go beside the saved progress, so a session on a folder of its own
  // (--prefs) keeps them there too.
  if (const auto folder = savesFolder())
    engine_->hooks().screenshotFolder = (*folder / "screenshots").string();
  // A store that had no room at the start is opened again once there is; the board follows it.
  leaderboardWaits_ = saves && saves->reopenPending();
  engine_->AddEndOfFrameHook([this] {
    services::TickHost(engine_->time().unscaledDeltaTime);
    if (clock_) clock_->Advance(engine_->time().unscaledDeltaTime);
    // Writes made in a frame are committed together at its end, so a crash never leaves half a
    // save.
    Commit();
    if (leaderboardWaits_ && onDisk_->persistent()) {
      leaderboardWaits_ = false;
      leaderboard_->MoveToFile(onDisk_->path());
    }
  });
  // The scenes collect the clips when they are built; the window opens while they are made.
  sounds::SynthesizeInBackground();
  scenes::RegisterScenes(*engine_);
  if (onDisk_) scenes::BuildSaveNotice([this] { return SaveNoticeText(); });
}

Session::~Session() {
  // Components may still write or call the host while the scene is torn down: they go first.
  engine_.reset();
  Commit();
  services::SetCurrentAnalytics(nullptr);
  if (clock_) services::SetCurrentClock(nullptr);
  services::SetCurrentGamesService(nullptr);
  services::SetCurrentHost(nullptr);
  prefs::PlayerPrefs::SetStore(nullptr);
}

std::optional<std::filesystem::path> Session::savesPath() const {
  if (!onDisk_ || !onDisk_->persistent() || onDisk_->secondCopy()) return std::nullopt;
  return std::filesystem::path(prefsPath_);
}

bool Session::Start(std::string_view sceneName) {
  if (!scenes::IsSceneName(sceneName)) return false;
  engine_->LoadScene(sceneName);
  return true;
}

int Session::RunHeadless(int frames, const std::function<float(int, float)>& beforeStep) {
  int i = 0;
  for (; i < frames && !engine_->quitRequested(); ++i)
    engine_->Step(beforeStep ? beforeStep(i, kHeadlessStep) : kHeadlessStep);
  return i;
}

bool Session::secondCopy() const {
  return onDisk_ && onDisk_->secondCopy();
}

void Session::EnableBot(float tiresAfter) {
  engine::GameObject& bot = engine_->CreateObject("Autopilot");
  bot.AddComponent<Autopilot>().tiresAfter = tiresAfter;
  engine_->DontDestroyOnLoad(bot);
}

void Session::Commit() {
  // The store logs its own failures (once per run of them); nothing more to say each frame.
  if (store_) store_->Commit();
}

void Session::OnBackground() {
  // The app may be closed without another word once in the background: save what is pending and
  // fold the log in now, even if the store would put the commit off to the next frame.
  if (onDisk_)
    onDisk_->SaveNow();
  else
    Commit();
}

std::string Session::SaveNoticeText() const {
  if (!onDisk_) return {};
  switch (onDisk_->saveState()) {
    case prefs::SaveState::Saving:
      return {};
    case prefs::SaveState::Retrying:
      return onDisk_->failingRun() >= kFailuresBeforeNotice ? Texts::String(TextId::SaveRetrying)
                                                            : std::string();
    case prefs::SaveState::SecondCopy:
      return Texts::String(TextId::SaveSecondCopy);
    case prefs::SaveState::NotSaving:
      return Texts::String(TextId::SaveNotSaving);
  }
  return {};
}

std::string Session::OverlayText() const {
  return host_ && host_->advertShowing() ? Texts::String(TextId::Advert) : std::string();
}

}  // namespace ld::app
