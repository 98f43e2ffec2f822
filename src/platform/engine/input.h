#pragma once
// Pointer and key input as the game reads it. Positions are screen pixels with y pointing up
// (0,0 at the bottom left). The front end writes an InputState before each frame; keys that mean a
// swipe on the desktop are turned by the front end into the same press/drag/release a finger makes.
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/app_events.h"

namespace ld::engine {

struct InputState {
  // Per-frame edges, cleared by BeginFrame (the engine calls it at the end of each Step).
  bool primaryPressed = false;   // went down this frame
  bool primaryReleased = false;  // went up this frame
  bool secondaryPressed = false;
  bool backPressed = false;
  // Menu navigation from keys and gamepads (edges): a step of the focus in a direction (x right,
  // y up, each -1, 0 or 1), Tab's step through the buttons in reading order (1 on, -1 back), and
  // a press of the focused button.
  glm::ivec2 navigate{0};
  int navigateNext = 0;
  bool submitPressed = false;
  bool pausePressed = false;  // the pause key (P on a keyboard)
  // Application events reported since the last frame, in order (see app_events.h). More than fit
  // in one frame keep the first ones and the last one, so the final state is never lost.
  static constexpr int kMaxAppEvents = 8;
  std::array<AppEvent, kMaxAppEvents> appEvents{};
  int appEventCount = 0;
  // Levels.
  bool primaryHeld = false;
  bool secondaryHeld = false;
  glm::vec2 pointer{0.0f};        // last known primary pointer position
  glm::vec2 pressPosition{0.0f};  // where the primary pointer last went down
  // Screen pixels per pixel of the pointer as the player moved it, on each axis: 1, except while
  // a run recorded in a window of another size plays, whose pointer is scaled to this screen.
  // Distances the game measures in pixels divide by it, so they come out as they were played.
  glm::vec2 pointerScale{1.0f};

  void PressPrimary(glm::vec2 at);
  void MovePrimary(glm::vec2 at);
  void ReleasePrimary(glm::vec2 at);
  void PressSecondary();
  void ReleaseSecondary();
  void PressBack();
  void Navigate(glm::ivec2 direction);
  void NavigateNext(int step);
  void Submit();
  bool navigationPressed() const {
    return navigate != glm::ivec2(0) || navigateNext != 0 || submitPressed;
  }
  void PressPause();
  void PushAppEvent(AppEvent event);
  void BeginFrame();
};

struct Input {
  // button 0 is the primary pointer, 1 the secondary mouse button.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static glm::vec2 mousePosition();
  static glm::vec2 pointerScale();  // InputState::pointerScale
  static bool GetBackKeyDown();     // Escape on the desktop, the back key on a phone
  static bool GetPauseKeyDown();    // P on the desktop
};

struct Screen {
  static int width();
  static int height();
};

}  // namespace ld::engine
