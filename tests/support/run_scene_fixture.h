#pragma once
// The real run scene "Game Play", built headless on a fresh engine with an in-memory preferences
// store, driven through the engine's input and Step. Shared by the run and track tests.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/game_manager.h"
#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_clock.h"
#include "player/player_collision_detector.h"
#include "player/player_script.h"
#include "scenes/game_play/game_play_scene.h"

namespace ld::testing {

// An in-memory store that also counts the writes per key (a record written with an equal value
// is a write all the same).
class CountingStore : public prefs::MemoryStore {
 public:
  void SetInt(std::string_view key, std::int32_t value) override {
    ++writes_[std::string(key)];
    MemoryStore::SetInt(key, value);
  }
  void SetFloat(std::string_view key, float value) override {
    ++writes_[std::string(key)];
    MemoryStore::SetFloat(key, value);
  }
  int writes(std::string_view key) const {
    const auto it = writes_.find(std::string(key));
    return it == writes_.end() ? 0 : it->second;
  }
  void ResetWrites() { writes_.clear(); }

 private:
  std::map<std::string, int> writes_;
};

class RunScene {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  // Builds the engine; call Load() after putting what the test needs into store().
  explicit RunScene(std::uint64_t seed = 7) {
    prefs::PlayerPrefs::SetStore(&store_);
    services::SetCurrentClock(&clock_);
    // Class-wide run state lives for the application; each test is a fresh application.
    MyGame::gameState = MyGame::GameState::None;
    MyGame::bestScore = 0;
    engine::EngineConfig config;
    config.seed = seed;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->RegisterScene("Main Menu", 0, [] {});
    engine_->RegisterScene("Game Play", 1, [] { scenes::BuildGamePlay(); });
  }
  ~RunScene() {
    engine_.reset();
    services::SetCurrentClock(nullptr);
    prefs::PlayerPrefs::SetStore(nullptr);
  }
  RunScene(const RunScene&) = delete;
  RunScene& operator=(const RunScene&) = delete;

  // Loads the run scene and steps one frame (scene start has run, state Start).
  void Load() {
    engine_->LoadScene("Game Play");
    Step();
  }

  engine::Engine& engine() { return *engine_; }
  CountingStore& store() { return store_; }
  // The local date and time the scene sees; it moves only when a test moves it.
  services::SettableClock& clock() { return clock_; }
  // Stores today's daily word as complete, so that every power-up slot gets a power-up, not a
  // letter. Call before Load().
  void CompleteTodaysWord() {
    const services::LocalDateTime today = clock_.Now();
    store_.SetInt("LastDay", today.DayOfYear());
    store_.SetInt("LastDayYear", today.year);
    store_.SetInt("GetCurrentDayChellengedPrefs", 0);
    prefs::PlayerPrefsX::SetBool("isChallengeCompletePrefs", true);
  }
  engine::InputState& input() { return engine_->input(); }

  void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
  }
  // Steps until `seconds` of frame time have passed.
  void Run(float seconds, float dt = kDt) {
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
  }

  // A press in one frame and a release in a later one.
  void Press(glm::vec2 at) {
    input().PressPrimary(at);
    Step();
  }
  void Release(glm::vec2 at) {
    input().ReleasePrimary(at);
    Step();
  }
  void Tap(glm::vec2 at = center()) {
    Press(at);
    Release(at);
  }
  // A swipe from the screen's centre by `delta` pixels (y up).
  void Swipe(glm::vec2 delta) {
    Press(center());
    Release(center() + delta);
  }
  void SwipeLeft() { Swipe({-200, 0}); }
  void SwipeRight() { Swipe({200, 0}); }
  void SwipeUp() { Swipe({0, 200}); }
  void SwipeDown() { Swipe({0, -200}); }
  // The first press: starts the run (and is itself a tap).
  void StartRun() { Tap(); }

  // Motion tests: the runner passes through the track's obstacles (its contacts are off).
  void IgnoreObstacles() {
    if (auto* detector = PlayerScript::instance->GetComponent<PlayerCollisionDetector>())
      detector->SetEnabled(false);
  }

  static glm::vec2 center() { return {kWidth * 0.5f, kHeight * 0.5f}; }

  // The platform copy the chain named "Path # " plus its index at the start (null if none).
  engine::Transform* platform(int index) const {
    const std::string name = "Path # " + std::to_string(index);
    for (engine::GameObject* o : engine_->objects())
      if (o->name == name && !o->destroyed()) return &o->transform();
    return nullptr;
  }

  GameManager& manager() const { return *GameManager::instance; }
  GamePlayGUI& gui() const { return *GamePlayGUI::instance; }
  PlayerScript& runner() const { return *PlayerScript::instance; }
  glm::vec3 runnerPosition() const { return PlayerScript::instance->transform().position(); }

 private:
  CountingStore store_;
  services::SettableClock clock_{{2026, 12, 24, 12, 0, 0}};
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace ld::testing
