#pragma once
// One application for the benchmarks and the soak tool: an engine with the run scene "Game Play"
// and an in-memory preferences store, headless, with the autopilot at the controls.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "scenes/game_play/game_play_scene.h"
#include "track/autopilot.h"

namespace ld::bench {

// The last objects of the engine's list, which is kept in creation order: whatever stands after
// them later was created since.
class NewestObjects {
 public:
  NewestObjects() = default;
  explicit NewestObjects(const engine::Engine& engine) {
    const auto& list = engine.objects();
    for (std::size_t i = 0; i < kKept && i < list.size(); ++i) last_[i] = list[list.size() - 1 - i];
  }
  bool CreatedSince(const engine::Engine& engine) const {
    const auto& list = engine.objects();
    if (!last_[0]) return !list.empty();
    // The newest one that still lives: anything after it is new.
    for (const engine::GameObject* known : last_) {
      if (!known) break;
      const auto it = std::find(
          list.rbegin(), list.rbegin() + std::min<std::ptrdiff_t>(64, std::ssize(list)), known);
      if (it != list.rbegin() + std::min<std::ptrdiff_t>(64, std::ssize(list)))
        return it != list.rbegin();
    }
    return true;  // the newest ones all went: count the frame as one that made objects
  }

 private:
  static constexpr std::size_t kKept = 4;
  const engine::GameObject* last_[kKept] = {};
};

// The in-memory saves, counting the writes.
class CountingSaves : public prefs::MemoryStore {
 public:
  void SetInt(std::string_view key, std::int32_t value) override {
    ++writes;
    MemoryStore::SetInt(key, value);
  }
  void SetFloat(std::string_view key, float value) override {
    ++writes;
    MemoryStore::SetFloat(key, value);
  }
  long long writes = 0;
};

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
    Load();
    bot_ = &engine_->CreateObject("Autopilot").AddComponent<Autopilot>();
  }
  // Loads the run scene without a bot (nobody taps: the run stays before its start).
  void Load() {
    engine_->LoadScene("Game Play");
    engine_->Step(kDt);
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
  // Writes to the saves so far (a letter, an objective met, the records at a run's end).
  long long saveWrites() const { return store_.writes; }

  // Keeps the magnet, the score multiplier and a flight running, as if the runner took each again
  // as it ran out; the flights take turns. True when it started one (the frame that follows has a
  // pickup's work in it).
  bool KeepPowerUpsOn() {
    PlayerPowerManager* power = PlayerPowerManager::instance;
    if (!power) return false;
    bool started = false;
    if (!power->isMagnetEnabled) {
      power->EnableMagnet();
      started = true;
    }
    if (!power->isScoreMultiplierEnabled) {
      power->Enable_Multiplier();
      started = true;
    }
    if (!power->isJetpackEnabled && !power->isJetPackJustTurnedOff) {
      switch (nextFlight_++ % 3) {
        case 0:
          power->EnableJetPack();
          break;
        case 1:
          power->EnableBoomStick();
          break;
        default:
          power->EnableUnicorn();
          break;
      }
      started = true;
    }
    return started;
  }

 private:
  CountingSaves store_;
  std::unique_ptr<engine::Engine> engine_;
  Autopilot* bot_ = nullptr;
  int nextFlight_ = 0;
};

}  // namespace ld::bench
