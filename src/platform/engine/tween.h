#pragma once
// The tweening service: moves, rotates (the shorter way) and scales a scene object to a target over
// a duration, on scaled time, in the tweens stage of the frame. A new tween of the same kind on the
// same object replaces the old one. A tween whose object is destroyed is dropped.
#include <glm/glm.hpp>

namespace ld::engine {

class GameObject;

enum class Ease { Linear, InOutQuad, OutBack };

struct Tween {
  static void MoveTo(GameObject& object, const glm::vec3& worldTarget, float duration,
                     Ease ease = Ease::InOutQuad);
  static void MoveLocalTo(GameObject& object, const glm::vec3& localTarget, float duration,
                          Ease ease = Ease::InOutQuad);
  static void RotateLocalTo(GameObject& object, const glm::vec3& localEulerDegrees, float duration,
                            Ease ease = Ease::InOutQuad);
  static void ScaleTo(GameObject& object, const glm::vec3& localScale, float duration,
                      Ease ease = Ease::InOutQuad);
  static void Cancel(GameObject& object);
  static bool IsTweening(const GameObject& object);
};

}  // namespace ld::engine
