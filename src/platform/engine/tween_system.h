#pragma once
// The running tweens of an engine; Tween (tween.h) is the game's front to it.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/tween.h"

namespace ld::engine {

class TweenSystem {
 public:
  enum class Kind { WorldPosition, LocalPosition, LocalRotation, LocalScale };

  // Room for the tweens a scene runs at once (pulses, swings, blooms, sliding menu models): one
  // that starts in the middle of a run must not grow the list.
  TweenSystem() { tweens_.reserve(kWorkingSize); }

  void Start(GameObject& object, Kind kind, const glm::vec3& target, float duration, Ease ease);
  void Cancel(const GameObject& object);
  bool IsTweening(const GameObject& object) const;
  void Advance(float dt);
  void DropDestroyed();
  int count() const { return static_cast<int>(tweens_.size()); }

  static float Apply(Ease ease, float t);

 private:
  struct Active {
    GameObject* object;
    Kind kind;
    glm::vec3 from;
    glm::vec3 to;
    glm::quat fromRotation;
    glm::quat toRotation;
    float duration;
    float elapsed;
    Ease ease;
  };
  // Position tweens, world or local, replace each other: an object moves toward one target.
  static bool SameChannel(Kind a, Kind b);
  static void Write(Active& tween, float t);

  static constexpr std::size_t kWorkingSize = 256;
  std::vector<Active> tweens_;
};

}  // namespace ld::engine
