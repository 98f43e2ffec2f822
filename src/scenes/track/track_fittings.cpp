/*
 * Completes the runner and the game-over panel from Awake, finding both by tag or name, so they
 * must exist before this component wakes. The two steps are independent: a missing runner is
 * logged and the objectives are still shown. Labels made here are handed to the objective manager,
 * which fills them in.
 */
#include "scenes/track/track_fittings.h"

#include "core/game_texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "player/player_collision_detector.h"
#include "scenes/game_play/runner_rig.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

// Returns the first match, active or not, and null when there is none.
engine::GameObject* FindAnyByName(std::string_view name) {
  for (engine::GameObject* object : engine::Engine::current()->objects())
    if (object->name == name && !object->destroyed()) return object;
  return nullptr;
}

// Looks at direct children only, not deeper.
engine::GameObject* ChildWithTag(engine::GameObject& root, std::string_view tag) {
  for (engine::Transform* child : root.transform().children())
    if (child->gameObject().CompareTag(tag)) return &child->gameObject();
  return nullptr;
}

}  // namespace

void TrackFittings::Awake() {
  FitRunner();
  ShowObjectives();
}

// Each part is looked for before it is added, so a detector, sparkle or collector already on the
// runner is kept.
void TrackFittings::FitRunner() {
  engine::GameObject* runner = engine::GameObject::FindWithTag("Player");
  if (!runner) {
    engine::LogError("TrackFittings", "no runner tagged Player");
    return;
  }
  auto* detector = runner->GetComponent<PlayerCollisionDetector>();
  if (!detector) detector = &runner->AddComponent<PlayerCollisionDetector>();
  if (!detector->coinPfx) {
    engine::Transform* sparkle = runner->transform().Find("Coin Sparkle");
    if (!sparkle)
      sparkle = &kit::Node("Coin Sparkle", &runner->transform(), {0, 1.3f, 0.6f}).transform();
    // A sparkle node that was already there may lack a particle system, so it is added separately
    // from the node.
    detector->coinPfx = sparkle->gameObject().GetComponent<engine::ParticleSystem>();
    if (!detector->coinPfx)
      detector->coinPfx = &sparkle->gameObject().AddComponent<engine::ParticleSystem>();
  }
  if (!ChildWithTag(*runner, "CoinCollector")) AddCoinCollector(&runner->transform());
}

void TrackFittings::ShowObjectives() {
  if (!objectives) return;
  engine::GameObject* panel = FindAnyByName("Game Over");
  if (!panel) {
    engine::LogWarning("TrackFittings", "no game-over panel; objectives not shown");
    return;
  }
  using namespace ui;
  const glm::vec4 ink = kit::Rgb(0x1d2433, 0.88f);
  auto& box = Panel("Objectives", &panel->transform(), kTop, {0, -20}, {620, 172}, ink, 28);
  Label("Objectives Title", &box.transform(), kTop, {0, -6}, {580, 36},
        Texts::String(TextId::Objectives), 28, kit::Rgb(0xffc928), engine::TextAnchor::MiddleCenter,
        true);
  // Addresses of the manager's own fields, so the loop below stores each new label straight into
  // the manager.
  engine::Text** lines[3] = {&objectives->mission1Text, &objectives->mission2Text,
                             &objectives->mission3Text};
  // The lines are placed at -44, -84 and -124; the last, 40 high, ends at 164 within the box's
  // 172.
  for (int i = 0; i < 3; ++i)
    *lines[i] =
        &Label("Objective " + std::to_string(i + 1), &box.transform(), kTopLeft,
               {26, -44.0f - 40.0f * static_cast<float>(i)}, {570, 40}, "", 28,
               kit::Rgb(i == 0 ? 0xffffff : 0xb8c2d6), engine::TextAnchor::MiddleLeft, i == 0);
  // How far this run came towards the first, at the right of its line.
  objectives->progressText =
      &Label("Objective Progress", &box.transform(), kTopRight, {-26, -44.0f}, {150, 40}, "", 26,
             kit::Rgb(0xffc928), engine::TextAnchor::MiddleRight, true);
  // The labels start out empty, so this comes after all four are assigned.
  objectives->UpdateUI();
}

}  // namespace ld::scenes
