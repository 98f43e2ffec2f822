#pragma once
// The real main menu, built headless on a fresh engine with an in-memory preferences store and
// pressed through the pointer as a finger would. Shared by the menu's screen, settings,
// leaderboard and character tests.
#include <gtest/gtest.h>

#include <string>

#include "audio/run_sounds.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"
#include "support/ui_clicks.h"

namespace ld::testing {

class MainMenuTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  // Registers the scenes and loads none: a test puts what it needs into store_ and calls Open().
  MainMenuTest() {
    prefs::PlayerPrefs::SetStore(&store_);
    // Class-wide run state lives for the application; each test is a fresh application.
    MyGame::gameState = MyGame::GameState::None;
    scenes::RegisterScenes(engine_);
  }
  ~MainMenuTest() override { prefs::PlayerPrefs::SetStore(nullptr); }

  // Loads the menu on the store as the test left it and steps one frame (its start has run).
  // The clips are made first: the menu starts its music once they are, and tests want it at once.
  void Open() {
    sounds::RegisterAll(engine_);
    engine_.LoadScene("Main Menu");
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(kDt);
  }
  // A press and, a frame later, a release on the middle of a named interface element.
  void Click(const std::string& name) {
    engine::GameObject* object = engine_.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const glm::vec2 at = CenterOf(*object->GetComponent<engine::RectTransform>());
    engine_.input().PressPrimary(at);
    Step();
    engine_.input().ReleasePrimary(at);
    Step();
  }
  void Back() {
    engine_.input().PressBack();
    Step();
  }
  bool Shown(const std::string& name) const {
    const engine::GameObject* object = engine_.Find(name);
    return object && object->activeInHierarchy();
  }
  // The text of a shown element; a hidden or missing one reads as such in a failure.
  std::string TextOf(const std::string& name) const {
    const engine::GameObject* object = engine_.Find(name);
    return object ? object->GetComponent<engine::Text>()->text : "(not shown: " + name + ")";
  }

  prefs::MemoryStore store_;
  engine::Engine engine_;
};

}  // namespace ld::testing
