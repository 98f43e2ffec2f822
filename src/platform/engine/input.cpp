/*
 * Records pointer, key and application events in an InputState and answers the game's static
 * queries from the running engine's one. Presses set one-frame edges, and the pointer buttons also
 * keep a held level. BeginFrame wipes the edges but leaves levels and positions, so a held button
 * survives from frame to frame. Without an engine the queries return neutral values.
 */
#include "platform/engine/input.h"

#include "platform/engine/engine.h"

namespace ld::engine {

void InputState::PressPrimary(glm::vec2 at) {
  primaryPressed = true;
  primaryHeld = true;
  pointer = at;
  // Later moves leave this alone, so a drag can be measured from it: press at (100, 200), move to
  // (160, 200), and the difference is (60, 0).
  pressPosition = at;
}

void InputState::MovePrimary(glm::vec2 at) {
  pointer = at;
}

void InputState::ReleasePrimary(glm::vec2 at) {
  // The pressed edge is not cleared here, so a tap that begins and ends within one frame still
  // shows both edges.
  primaryReleased = true;
  primaryHeld = false;
  pointer = at;
}

void InputState::PressSecondary() {
  secondaryPressed = true;
  secondaryHeld = true;
}

void InputState::ReleaseSecondary() {
  secondaryHeld = false;
}

void InputState::PressBack() {
  backPressed = true;
}

void InputState::Navigate(glm::ivec2 direction) {
  // Steps do not add up: the last call before BeginFrame wins.
  navigate = direction;
}

void InputState::NavigateNext(int step) {
  navigateNext = step;
}

void InputState::Submit() {
  submitPressed = true;
}

void InputState::PressPause() {
  pausePressed = true;
}

void InputState::PushAppEvent(AppEvent event) {
  if (appEventCount < kMaxAppEvents) {
    appEvents[static_cast<std::size_t>(appEventCount++)] = event;
    return;
  }
  // Full: the newest event overwrites the last slot. Of ten events in one frame, the first seven
  // and the tenth remain.
  appEvents[kMaxAppEvents - 1] = event;
}

void InputState::BeginFrame() {
  navigate = glm::ivec2(0);
  navigateNext = 0;
  submitPressed = false;
  primaryPressed = false;
  primaryReleased = false;
  secondaryPressed = false;
  backPressed = false;
  pausePressed = false;
  // Old entries stay in the array, so readers must stop at appEventCount.
  appEventCount = 0;
}

namespace {

const InputState* CurrentInput() {
  Engine* e = RunningEngine("Input");
  return e ? &e->input() : nullptr;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const InputState* in = CurrentInput();
  if (!in) return false;
  if (button == 0) return in->primaryPressed;
  if (button == 1) return in->secondaryPressed;
  return false;
}

bool Input::GetMouseButtonUp(int button) {
  const InputState* in = CurrentInput();
  // The secondary button's release is not an edge the game uses.
  return in && button == 0 && in->primaryReleased;
}

bool Input::GetMouseButton(int button) {
  const InputState* in = CurrentInput();
  if (!in) return false;
  if (button == 0) return in->primaryHeld;
  if (button == 1) return in->secondaryHeld;
  return false;
}

glm::vec2 Input::mousePosition() {
  const InputState* in = CurrentInput();
  return in ? in->pointer : glm::vec2(0.0f);
}

glm::vec2 Input::pointerScale() {
  const InputState* in = CurrentInput();
  // The fallback is one, not zero, because callers divide distances by it.
  return in ? in->pointerScale : glm::vec2(1.0f);
}

bool Input::GetBackKeyDown() {
  const InputState* in = CurrentInput();
  return in && in->backPressed;
}

bool Input::GetPauseKeyDown() {
  const InputState* in = CurrentInput();
  return in && in->pausePressed;
}

int Screen::width() {
  Engine* e = RunningEngine("Screen");
  return e ? e->screenSize().x : 0;
}

int Screen::height() {
  Engine* e = RunningEngine("Screen");
  return e ? e->screenSize().y : 0;
}

}  // namespace ld::engine
