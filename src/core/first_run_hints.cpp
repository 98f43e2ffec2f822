/*
 * Watches the track ahead of the runner and puts up one hint card at a time. Start reads the
 * stored flag that decides whether Update does anything. Update then ends the teaching at game
 * over, times out a card on screen or looks for the next obstacle, in that order. Show and Hide
 * share showingFor_, which is both the card's timer and the sign that one is up.
 */
#include "core/first_run_hints.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/game_texts.h"
#include "core/my_game.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_script.h"

namespace ld {
namespace {

struct Teaching {
  std::string_view tag;  // of the obstacle's hit volume
  FirstRunHints::Hint hint;
  TextId touch, keys;
};
constexpr Teaching kTeachings[] = {
    {"Train", FirstRunHints::Hint::Lanes, TextId::HintLanes, TextId::HintLanesKeys},
    {"SmallBarigade", FirstRunHints::Hint::Jump, TextId::HintJump, TextId::HintJumpKeys},
    {"LargeBarigade", FirstRunHints::Hint::Roll, TextId::HintRoll, TextId::HintRollKeys},
};

constexpr float kLaneHalfWidth = 1.5f;  // lanes are 3 apart

}  // namespace

void FirstRunHints::Start() {
  active_ = prefs::PlayerPrefs::GetInt(kFirstRunDoneKey, 0) != 1;
  Hide();
}

void FirstRunHints::Update() {
  if (!active_) return;
  if (MyGame::gameState == MyGame::GameState::GameOver) {
    // The first run is over: never again.
    prefs::PlayerPrefs::SetInt(kFirstRunDoneKey, 1);
    active_ = false;
    Hide();
    return;
  }
  // No search runs while a card is up, so a second obstacle cannot replace its text. Its hint
  // stays unshown and can still come up later.
  if (showingFor_ >= 0.0f) {
    showingFor_ += engine::Time::deltaTime();
    if (showingFor_ > kShownSeconds) Hide();
    return;
  }
  if (MyGame::gameState != MyGame::GameState::Playing || !PlayerScript::instance) return;
  const glm::vec3 runner = PlayerScript::instance->transform().position();
  std::vector<engine::GameObject*> found;
  for (const Teaching& t : kTeachings) {
    if (shown(t.hint)) continue;
    found.clear();
    engine::GameObject::FindGameObjectsWithTag(t.tag, found);
    for (const engine::GameObject* o : found) {
      const glm::vec3 at = o->transform().position();
      const float ahead = at.z - runner.z;
      // With the runner at x 0, z 100, an obstacle at x 0, z 130 is 30 ahead and matches; one at x
      // 3 is a lane away and does not.
      if (ahead >= kNearest && ahead <= kFarthest && std::abs(at.x - runner.x) < kLaneHalfWidth) {
        shown_[static_cast<std::size_t>(t.hint)] = true;
        if (text) text->text = Texts::String(engine::Application::hasKeyboard() ? t.keys : t.touch);
        engine::Log("FirstRunHints", "a hint for the first " + std::string(t.tag));
        Show(t.hint);
        return;
      }
    }
  }
}

void FirstRunHints::Show(Hint) {
  showingFor_ = 0.0f;
  if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void FirstRunHints::Hide() {
  showingFor_ = -1.0f;
  if (panel && panel->activeSelf()) panel->SetActive(false);
}

}  // namespace ld
