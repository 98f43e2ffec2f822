#pragma once
// Turns SDL events into the engine's InputState: mouse and the first touch finger drive the primary
// pointer (y up, in drawable pixels), the right button is the secondary button, Escape and the
// phone's back key are the back key, P and Pause the pause key, and arrow keys / WASD play a
// finger's 100-pixel swipe from the screen centre (press one frame, drag and release the next), so
// the game has a single swipe path.
//
// Game controllers (SDL's game controller API, opened as they are plugged in) play the same swipes:
// d-pad or left stick left/right change lane, up or A jumps, down or B rolls, Start is the back key
// (the run's pause). While the interface has buttons the focus can reach (SetMenuNavigation), the
// directions move that focus instead, Tab steps through the buttons, Enter, Space, A and Start
// press the focused one and B is the back key.
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace ld::sdl {

class InputMapper {
 public:
  static constexpr float kKeySwipePixels = 100.0f;
  // A stick pushed past this (of 32767) is one step; it must come back under the release level
  // before the next.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 8000;

  InputMapper() = default;
  ~InputMapper();  // closes the controllers it opened
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // Window size in SDL's event coordinates and the drawable size in pixels.
  void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
  void Handle(const SDL_Event& event, engine::InputState& input);
  // Before each engine step: plays the next stage of a pending key swipe.
  void BeginFrame(engine::InputState& input);
  bool swipePending() const { return !swipes_.empty(); }
  // Directions move the interface's focus (true) or play swipes (false, the run).
  void SetMenuNavigation(bool on) { menuNavigation_ = on; }
  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // F11 was pressed since the last call.
  bool TakeFullscreenToggle();
  // The app is leaving the screen: a finger or button held now may never be reported lifted, so
  // it is forgotten (no release: a half-made swipe is no command) and the next touch is a fresh
  // press. Pending key swipes go too.
  void CancelPointer(engine::InputState& input);

  // A key swipe in a direction (x, y in {-1, 0, 1}, y up), as if a finger made it.
  void QueueSwipe(glm::vec2 direction);

 private:
  glm::vec2 ToPixels(float x, float y) const;  // window coordinates (y down) -> pixels, y up
  void Direction(glm::ivec2 direction, engine::InputState& input);  // y up
  void HandleKey(const SDL_Event& event, engine::InputState& input);
  void HandleControllerButton(int button, engine::InputState& input);
  void HandleStick(std::int32_t controller, int axis, int value, engine::InputState& input);
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instance);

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
  bool menuNavigation_ = false;
  bool fullscreenToggle_ = false;
  struct Controller {
    std::int32_t instance = -1;
    _SDL_GameController* handle = nullptr;
  };
  std::vector<Controller> controllers_;
  struct Stick {
    std::int32_t instance = -1;
    glm::ivec2 latched{0};  // the left stick's step still held, y down as SDL has it
  };
  std::vector<Stick> sticks_;
};

}  // namespace ld::sdl
