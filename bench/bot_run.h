#pragma once
// One application for the benchmarks and the soak tool: an engine with the run scene "Game Play"
// and an in-memory preferences store, headless, with the autopilot at the controls.
#include <cstdint>
#include <memory>

#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_script.h"
#include "scenes/game_play/game_play_scene.h"
#include "track/autopilot.h"

namespace ld::bench {

class BotRun {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit BotRun(std::uint64_t seed) {
    prefs::PlayerPrefs::SetStore(&store_);
    // Class-wide run state lives for the application; each BotRun is a fresh application.
    MyGame::gameState = MyGame::GameState::None;
    MyGame::bestScore = 0;
    engine::EngineConfig config;
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->RegisterScene("Main Menu", 0, [] {});
    engine_->RegisterScene("Game Play", 1, [] { scenes::BuildGamePlay(); });
  }
  ~BotRun() {
    engine_.reset();
    prefs::PlayerPrefs::SetStore(nullptr);
  }
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  // Loads the run scene (its start runs in this frame), then puts the bot at the controls; the
  // bot's first tap starts the run.
  void StartRun() {
    engine_->LoadScene("Game Play");
    engine_->Step(kDt);
    bot_ = &engine_->CreateObject("Autopilot").AddComponent<Autopilot>();
  }
  void Step() { engine_->Step(kDt); }
  // Steps until `seconds` of game time have passed or the run has ended.
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !over(); ++i) Step();
  }
  bool over() const { return MyGame::gameState == MyGame::GameState::GameOver; }
  float runnerZ() const {
    return PlayerScript::instance ? PlayerScript::instance->transform().position().z : 0.0f;
  }
  engine::Engine& engine() { return *engine_; }
  const Autopilot* bot() const { return bot_; }

 private:
  prefs::MemoryStore store_;
  std::unique_ptr<engine::Engine> engine_;
  Autopilot* bot_ = nullptr;
};

}  // namespace ld::bench
