#include "platform/engine/input.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {

void InputState::PressPrimary(glm::vec2 at) {
  primaryPressed = true;
  primaryHeld = true;
  pointer = at;
  pressPosition = at;
}

void InputState::MovePrimary(glm::vec2 at) {
  pointer = at;
}

void InputState::ReleasePrimary(glm::vec2 at) {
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

void InputState::BeginFrame() {
  primaryPressed = false;
  primaryReleased = false;
  secondaryPressed = false;
  backPressed = false;
}

namespace {

const InputState* CurrentInput() {
  if (Engine* e = Engine::current()) return &e->input();
  LogError("Input", "no engine is running");
  return nullptr;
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

bool Input::GetBackKeyDown() {
  const InputState* in = CurrentInput();
  return in && in->backPressed;
}

int Screen::width() {
  if (Engine* e = Engine::current()) return e->screenSize().x;
  LogError("Screen", "no engine is running");
  return 0;
}

int Screen::height() {
  if (Engine* e = Engine::current()) return e->screenSize().y;
  LogError("Screen", "no engine is running");
  return 0;
}

}  // namespace ld::engine
