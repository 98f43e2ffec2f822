#pragma once
// Turns the primary pointer's press and release into the runner's four commands; the first press
// starts the run.
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/component.h"

namespace ld {

enum class SwipeDirection : int { Up = 0, Left = 1, Right = 2, Down = 3 };

class SwipeControl : public engine::Component {
 public:
  // Releases closer than this to their press are taps, not commands.
  static constexpr float kMinSwipeDistance = 20.0f;

  glm::vec2 touchStartingPos{0.0f};
  glm::vec2 touchEndingPos{0.0f};

  void Update() override;
  void Swiped(SwipeDirection swipedDirection);

  // The command a move from press to release gives (screen pixels, y up); none for taps and for
  // the unclassified band down and to the left. `angleOut` receives the angle to the left
  // direction.
  static std::optional<SwipeDirection> Classify(glm::vec2 start, glm::vec2 end,
                                                float* angleOut = nullptr);

 private:
  void OnPress();
  void OnRelease();
};

}  // namespace ld
