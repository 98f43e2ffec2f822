#pragma once
// Turns SDL events into the engine's InputState: mouse and the first touch finger drive the primary
// pointer (y up, in drawable pixels), the right button is the secondary button, Escape and the
// phone's back key are the back key, and arrow keys / WASD play a finger's 100-pixel swipe from the
// screen centre (press one frame, drag and release the next), so the game has a single swipe path.
#include <cstdint>
#include <deque>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

union SDL_Event;

namespace ld::sdl {

class InputMapper {
 public:
  static constexpr float kKeySwipePixels = 100.0f;

  // Window size in SDL's event coordinates and the drawable size in pixels.
  void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
  void Handle(const SDL_Event& event, engine::InputState& input);
  // Before each engine step: plays the next stage of a pending key swipe.
  void BeginFrame(engine::InputState& input);
  bool swipePending() const { return !swipes_.empty(); }

  // A key swipe in a direction (x, y in {-1, 0, 1}, y up), as if a finger made it.
  void QueueSwipe(glm::vec2 direction);

 private:
  glm::vec2 ToPixels(float x, float y) const;  // window coordinates (y down) -> pixels, y up

  glm::vec2 windowSize_{1.0f};
  glm::vec2 drawableSize_{1.0f};
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;
  bool mouseDown_ = false;
  struct Swipe {
    glm::vec2 direction;
    bool pressed = false;
  };
  std::deque<Swipe> swipes_;
};

}  // namespace ld::sdl
