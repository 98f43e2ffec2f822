#include "app/session.h"

#include "audio/run_sounds.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"

namespace ld::app {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

std::unique_ptr<prefs::Store> OpenStore(const SessionOptions& /*options*/, std::string& path) {
  path.clear();
  return std::make_unique<prefs::MemoryStore>();
}

}  // namespace

Session::Session(const SessionOptions& options) {
  store_ = OpenStore(options, prefsPath_);
  prefs::PlayerPrefs::SetStore(store_.get());
  engine::EngineConfig config;
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  engine_ = std::make_unique<engine::Engine>(config);
  engine_->SetScreenSize(options.screenWidth, options.screenHeight);
  // Writes made in a frame are committed together at its end, so a crash never leaves half a save.
  engine_->AddEndOfFrameHook([this] { Commit(); });
  sounds::RegisterAll(*engine_);
  scenes::RegisterScenes(*engine_);
}

Session::~Session() {
  // Components may still write while the scene is torn down: the store goes last.
  engine_.reset();
  Commit();
  prefs::PlayerPrefs::SetStore(nullptr);
}

bool Session::Start(std::string_view sceneName) {
  if (!scenes::IsSceneName(sceneName)) return false;
  engine_->LoadScene(sceneName);
  return true;
}

void Session::RunHeadless(int frames) {
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) engine_->Step(kHeadlessStep);
}

void Session::Commit() {
  if (store_ && !store_->Commit()) engine::LogError("Session", "saving the preferences failed");
}

}  // namespace ld::app
