#include "track/autopilot.h"

#include <algorithm>
#include <limits>

#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "track/block_script.h"
#include "track/object_pooling_manager.h"
#include "track/power_up_generator.h"

namespace ld {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kRunnerHalfDepth = 0.5f;
constexpr float kStepHeight = 0.6f;
constexpr float kCrossing = 6.0f;
// A pickup nearer than this is left: the lane change would not reach it in time.
constexpr float kPickupNear = 4.0f;
constexpr float kPickupMargin = 15.0f;

int NearestLane(float x) {
  int best = 1;
  for (int lane = 0; lane < 3; ++lane)
    if (std::abs(LaneX(lane) - x) < std::abs(LaneX(best) - x)) best = lane;
  return best;
}

}  // namespace

void Autopilot::FixedUpdate() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine || engine::Time::frameCount() == lastFrame_) return;
  const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
  const glm::vec2 at(screen.x * 0.5f, screen.y * 0.3f);
  engine::InputState& input = engine->input();
  if (pressed_) {
    // The release that makes the swipe.
    glm::vec2 delta(0.0f);
    switch (pending_) {
      case Move::Left:
        delta = {-swipeLength, 0.0f};
        break;
      case Move::Right:
        delta = {swipeLength, 0.0f};
        break;
      case Move::Up:
        delta = {0.0f, swipeLength};
        break;
      case Move::Down:
        delta = {0.0f, -swipeLength};
        break;
      default:
        break;
    }
    input.ReleasePrimary(tapAt_ + delta);
    pressed_ = false;
    pending_ = Move::None;
    lastFrame_ = engine::Time::frameCount();
    return;
  }
  const Move move = Decide();
  if (move == Move::None) return;
  tapAt_ = at;
  if (move == Move::Restart && !RestartButtonReady(tapAt_)) return;
  input.PressPrimary(tapAt_);
  pressed_ = true;
  pending_ = move;
  if (move != Move::Tap) ++swipes_;
  lastFrame_ = engine::Time::frameCount();
}

bool Autopilot::RestartButtonReady(glm::vec2& at) const {
  const GamePlayGUI* gui = GamePlayGUI::instance;
  if (!gui || !gui->gameOverScreenPrefab) return false;
  // The panel grows in from nothing; a tap before it is whole could miss the button.
  if (gui->gameOverScreenPrefab->transform().localScale.x < 0.999f) return false;
  const engine::Transform* restart = gui->gameOverScreenPrefab->transform().FindDeep("Restart");
  if (!restart || !restart->gameObject().activeInHierarchy()) return false;
  const auto* rect = restart->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::UIRect box = rect->screenRect();
  if (box.width <= 0.0f || box.height <= 0.0f) return false;
  at = {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  return true;
}

void Autopilot::Gather() {
  count_ = 0;
  ObjectPoolingManager* pools = ObjectPoolingManager::instance;
  if (!pools) return;
  const struct {
    ObjectPooling* pool;
    Kind kind;
  } kinds[] = {{pools->redTrainPool, Kind::Train},
               {pools->greenTrainPool, Kind::Train},
               {pools->slantTrainPool, Kind::Ramp},
               {pools->smallBarigadePool, Kind::Small},
               {pools->largeBarigadePool, Kind::Large}};
  if (collidersOf_.get() != pools) {
    colliders_ = {};
    collidersOf_ = pools;
  }
  for (int pool = 0; pool < kPools; ++pool) {
    const auto& k = kinds[pool];
    if (!k.pool) continue;
    auto& cache = colliders_[static_cast<size_t>(pool)];
    const auto& list = k.pool->objectArrayList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      engine::GameObject* object = list[i].get();
      if (!object || !object->activeSelf() || count_ >= static_cast<int>(obstacles_.size()))
        continue;
      const engine::Collider* collider = i < cache.size() ? cache[i] : nullptr;
      if (!collider) {
        collider = object->GetComponent<engine::Collider>();
        if (!collider) collider = object->GetComponentInChildren<engine::Collider>();
        if (i < cache.size()) cache[i] = collider;
      }
      if (!collider) continue;
      const engine::Bounds box = collider->bounds();
      if (box.max.z < runner_.z - 2.0f) continue;  // passed
      obstacles_[static_cast<size_t>(count_++)] = {k.kind, NearestLane(box.center().x), box};
    }
  }
}

bool Autopilot::Harmless(const Obstacle& o) const {
  // Above it: on a roof, or lifted onto it by the mover's step.
  return runner_.y + kStepHeight >= o.box.max.y;
}

const Autopilot::Obstacle* Autopilot::FirstIn(int lane) const {
  const Obstacle* first = nullptr;
  for (int i = 0; i < count_; ++i) {
    const Obstacle& o = obstacles_[static_cast<size_t>(i)];
    if (o.lane != lane || o.box.max.z <= runner_.z - kRunnerHalfDepth || Harmless(o)) continue;
    if (!first || o.box.min.z < first->box.min.z) first = &o;
  }
  return first;
}

float Autopilot::ClearAhead(int lane, float range) const {
  float clear = kInfinity;
  float ramp = kInfinity;
  for (int i = 0; i < count_; ++i) {
    const Obstacle& o = obstacles_[static_cast<size_t>(i)];
    if (o.lane != lane || Harmless(o)) continue;
    const float d = o.box.min.z - (runner_.z + kRunnerHalfDepth);
    if (o.box.max.z <= runner_.z - kRunnerHalfDepth || d > range) continue;
    if (o.kind == Kind::Ramp) {
      ramp = std::min(ramp, d);
    } else if (o.kind == Kind::Train) {
      // A train beside the runner already (d < 0) blocks the lane as much as one ahead.
      clear = std::min(clear, std::max(d, 0.0f));
    }
  }
  // A ramp before the first train carries the runner over it.
  return ramp < clear ? kInfinity : clear;
}

bool Autopilot::CanEnter(int lane) const {
  if (lane < 0 || lane > 2) return false;
  for (int i = 0; i < count_; ++i) {
    const Obstacle& o = obstacles_[static_cast<size_t>(i)];
    if (o.lane != lane || Harmless(o)) continue;
    if (o.kind != Kind::Train && o.kind != Kind::Ramp) continue;
    // A body alongside (or just ahead) would send the runner back.
    if (o.box.min.z < runner_.z + 4.0f && o.box.max.z > runner_.z - 1.5f) return false;
  }
  return true;
}

Autopilot::Move Autopilot::Decide() {
  // No runner (another scene, kept across loads by --bot): hands off, whatever the run state says.
  PlayerScript* runner = PlayerScript::instance;
  if (!runner) return Move::None;
  if (runnerOf_.get() != runner) {
    // A new run (a bot kept across a restart): what it knew of the last run's track is void.
    runnerOf_ = runner;
    busyUntilZ_ = -1e9f;
    distance_ = 0.0f;
  }
  if (MyGame::gameState == MyGame::GameState::Start) return Move::Tap;
  if (MyGame::gameState == MyGame::GameState::GameOver) {
    glm::vec2 at;
    return restartFromGameOver && RestartButtonReady(at) ? Move::Restart : Move::None;
  }
  if (MyGame::gameState != MyGame::GameState::Playing) return Move::None;
  runner_ = runner->transform().position();
  lane_ = runner->currentLane;
  distance_ = std::max(distance_, runner_.z);
  if (PlayerPowerManager::instance && PlayerPowerManager::instance->isJetpackEnabled)
    return Move::None;
  // A press restarts the run clip, which ends a roll's protection: none until the barricade is
  // behind.
  if (runner_.z < busyUntilZ_) return Move::None;
  Gather();

  const float speed = std::max(runner->moveDirection.z, runner->speed);
  const float urgent = std::max(20.0f, speed * reactionTime);
  const float horizon = speed * planningTime;
  const float here = ClearAhead(lane_, horizon);
  if (here < horizon) {
    // Head for the lane that stays clear longest (a ramp counts as clear: it leads onto the
    // roofs), one lane at a time; early when it is much better, at once when this lane is about
    // to end the run.
    int best = -1;
    float bestClear = here;
    for (int step : {-1, 1, -2, 2}) {
      const int lane = lane_ + step;
      if (lane < 0 || lane > 2) continue;
      const int next = lane_ + (step < 0 ? -1 : 1);
      if (!CanEnter(next)) continue;
      // Passing through the lane between takes about a tenth of a second.
      if (next != lane && ClearAhead(next, horizon) < kCrossing) continue;
      const float clear = ClearAhead(lane, horizon);
      if (clear > bestClear + (std::abs(step) == 2 ? 10.0f : 1.0f)) {
        bestClear = clear;
        best = next;
      }
    }
    const bool worthIt = bestClear > here + 15.0f || here < urgent;
    if (best >= 0 && worthIt) return best < lane_ ? Move::Left : Move::Right;
  }

  if (const Obstacle* first = FirstIn(lane_)) {
    const float d = first->box.min.z - (runner_.z + kRunnerHalfDepth);
    if (first->kind == Kind::Small && d > 1.5f && d < 9.0f && runner->isGrounded) return Move::Up;
    if (first->kind == Kind::Large && d > 0.5f && d < 10.0f) {
      busyUntilZ_ = first->box.max.z + 1.0f;
      return Move::Down;
    }
  }
  return TowardPickup(horizon);
}

Autopilot::Move Autopilot::TowardPickup(float horizon) const {
  // The power-up or letter on the track, taken when the way to it is safe: a lane change toward
  // it only into a lane that stays clear until well past it.
  const PowerUpGenerator* power = PowerUpGenerator::instance;
  const engine::GameObject* pickup = power ? power->lastPlaced() : nullptr;
  if (!pickup || pickup->destroyed() || !pickup->activeInHierarchy()) return Move::None;
  const glm::vec3 at = pickup->transform().position();
  const float ahead = at.z - runner_.z;
  if (ahead < kPickupNear || ahead > horizon) return Move::None;
  const int lane = NearestLane(at.x);
  if (lane == lane_) return Move::None;
  const int next = lane_ + (lane < lane_ ? -1 : 1);
  const float needed = ahead + kPickupMargin;
  if (!CanEnter(next) || ClearAhead(next, needed) < needed) return Move::None;
  return next < lane_ ? Move::Left : Move::Right;
}

}  // namespace ld
