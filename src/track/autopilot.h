#pragma once
// A bot that plays the run through the pointer, as a player's finger would: it reads the obstacles
// of the pools ahead of the runner and swipes to change lane, jump over small barricades and roll
// under large ones, and moves over to a power-up or letter when the way to it is clear. For soak
// runs, benchmarks and `--bot`.
//
// Input edges written during a frame's Update would be cleared before the next one is read, so the
// bot writes them on the physics tick, which runs before the frame's Update; at most one edge per
// frame, so that a press and its release never land in the same frame.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"

namespace ld {

class Autopilot : public engine::Component {
 public:
  enum class Move { None, Tap, Left, Right, Up, Down, Restart };

  // How far ahead, in seconds of running, a train in the runner's lane makes the bot move over.
  float reactionTime = 0.75f;
  // How far ahead, in seconds of running, the bot compares the lanes.
  float planningTime = 2.0f;
  // Pixels between a swipe's press and release.
  float swipeLength = 160.0f;
  // Whether the bot taps the game-over panel's restart button once the panel is up, to play run
  // after run as `--bot` does (the soak tools restart the run themselves).
  bool restartFromGameOver = true;

  void FixedUpdate() override;

  int swipeCount() const { return swipes_; }
  // The current run's farthest z reached while the bot played (the distance, for reports).
  float distance() const { return distance_; }

 private:
  enum class Kind : std::uint8_t { Train, Ramp, Small, Large };
  struct Obstacle {
    Kind kind;
    int lane;
    engine::Bounds box;
  };

  void Gather();
  // The restart button's middle, once the game-over panel has grown in; false until then.
  bool RestartButtonReady(glm::vec2& at) const;
  Move Decide();
  // Distance from the runner's front to the first obstacle in a lane that would end the run on the
  // ground, looking ahead by `range`; a ramp first makes the lane safe (it leads onto the roofs).
  float ClearAhead(int lane, float range) const;
  // Whether a lane can be entered now: no train body beside the runner.
  bool CanEnter(int lane) const;
  const Obstacle* FirstIn(int lane) const;
  bool Harmless(const Obstacle& o) const;
  Move TowardPickup(float horizon) const;

  // The collider of each pooled obstacle, by pool and place in the pool's list: pools only grow
  // and never reorder, so a lookup is made once per object instead of every tick. Kept for the
  // pools of one scene: a bot kept across loads starts again with the next scene's pools.
  static constexpr int kPools = 5;
  static constexpr int kCachedPerPool = 256;
  std::array<std::array<const engine::Collider*, kCachedPerPool>, kPools> colliders_{};
  engine::Ref<engine::Component> collidersOf_;
  std::array<Obstacle, 512> obstacles_{};
  int count_ = 0;
  glm::vec3 runner_{0.0f};
  int lane_ = 1;
  bool pressed_ = false;
  glm::vec2 tapAt_{0.0f};  // where the press went down: the release of a tap comes there too
  Move pending_ = Move::None;
  int lastFrame_ = -1;
  float busyUntilZ_ = -1e9f;  // no press before the runner passes this z (a roll in progress)
  int swipes_ = 0;
  float distance_ = 0.0f;
  engine::Ref<engine::Component> runnerOf_;  // the runner of the run these belong to
};

}  // namespace ld
