#pragma once
// Moves the runner: forward run, gravity and jumps, flights held at the ceiling, and the slide
// toward the current lane. Lane changes, jumps and rolls come from the swipe input.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"

namespace ld {

class PlayerScript : public engine::Component {
 public:
  static inline PlayerScript* instance = nullptr;
  // Gravity in force after a roll begun in the air: the runner drops quickly.
  static constexpr float kRollGravity = 1000.0f;
  static constexpr float kMaxFallSpeed = 80.0f;

  engine::Transform* myTransform = nullptr;
  engine::GameObject* playerFBX = nullptr;
  engine::GameObject* magnetObject = nullptr;
  engine::GameObject* jetPackObject = nullptr;
  engine::GameObject* boomStickObject = nullptr;
  engine::GameObject* playerBody = nullptr;
  engine::GameObject* unicorn = nullptr;
  engine::CharacterController* controller = nullptr;
  float speed = 0.0f;
  bool isGrounded = false;
  std::int32_t currentLane = 1;
  std::int32_t previousLane = 1;
  float baseHeight = 0.0f;
  std::int32_t isJetPackActive = 0;
  float speedBoostDueToJetPack = 1.0f;
  bool isRolling = false;
  float gravity = 0.0f;
  glm::vec3 moveDirection{0.0f};
  bool hasJumpedFromGround = false;
  bool jumpJustPressed = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LeftSwiped();
  void RightSwiped();
  void UpSwiped();
  void DownSwiped();

  LD_NAMED_METHODS(LD_NAMED(PlayerScript, LeftSwiped), LD_NAMED(PlayerScript, RightSwiped),
                   LD_NAMED(PlayerScript, UpSwiped), LD_NAMED(PlayerScript, DownSwiped))

  // The pace of this run, for those who plan its moves (the autopilot, the fairness checker).
  bool risingPace() const { return risingPace_; }
  float startSpeed() const { return startSpeed_; }
  float startZ() const { return startZ_; }

 private:
  void ChangeLane(int step);
  // The optional rising pace (a setting, off unless chosen): on at scene start, measured from
  // where the run began.
  bool risingPace_ = false;
  float startZ_ = 0.0f;
  float startSpeed_ = 0.0f;
};

}  // namespace ld
