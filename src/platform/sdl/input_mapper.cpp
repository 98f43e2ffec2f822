/*
 * Feeds SDL events into InputState as pointer presses, swipes, focus moves and back or pause
 * presses. Handle sends events on by type; mouse and finger share one pointer, and whichever
 * presses first keeps it until it lifts or CancelPointer runs. Direction keys, d-pad and stick
 * meet in Direction, which either moves the menu focus at once or queues a swipe. Queued swipes
 * reach the input only through BeginFrame, which needs two calls for each. SetSizes has to run
 * before positions mean pixels, since both sizes start at 1 by 1.
 */
#include "platform/sdl/input_mapper.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/engine/log.h"

namespace ld::sdl {
namespace {

// Phones have SDL turn mouse events into touches as well (SDL_HINT_MOUSE_TOUCH_EVENTS): the mouse
// events already drive the pointer, so those touches would press it a second time.
bool MouseMadeTouch(const SDL_Event& event) {
  return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
}

}  // namespace

void InputMapper::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
  // At least 1 each way, so a window reported as 0 by 0 does not make ToPixels divide by zero.
  windowSize_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
  drawableSize_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

glm::vec2 InputMapper::ToPixels(float x, float y) const {
  // With a window of 800x600 and a drawable of 1600x1200 the scale is 2, and the point (200, 150)
  // becomes (400, 1200 - 300) = (400, 900). The clamp holds a drag that leaves the window at its
  // edge.
  const glm::vec2 scale = drawableSize_ / windowSize_;
  const glm::vec2 p{x * scale.x, drawableSize_.y - y * scale.y};
  return glm::clamp(p, glm::vec2(0.0f), drawableSize_);
}

void InputMapper::QueueSwipe(glm::vec2 direction) {
  // A few queued swipes are kept (quick double taps of a key); more are dropped, not lagged.
  if (swipes_.size() < 4) swipes_.push_back({direction, false});
}

InputMapper::~InputMapper() {
  // Has to run while SDL's controller subsystem is still up, since shutting that down closes the
  // handles itself.
  for (const Controller& c : controllers_) SDL_GameControllerClose(c.handle);
}

bool InputMapper::TakeFullscreenToggle() {
  const bool toggle = fullscreenToggle_;
  fullscreenToggle_ = false;
  return toggle;
}

void InputMapper::Direction(glm::ivec2 direction, engine::InputState& input) {
  if (menuNavigation_)
    input.Navigate(direction);
  else
    QueueSwipe(glm::vec2(direction));
}

void InputMapper::HandleKey(const SDL_Event& event, engine::InputState& input) {
  // A held key counts once: its repeats would otherwise fill the swipe queue or run the focus
  // along.
  if (event.key.repeat) return;
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      input.PressBack();
      break;
    case SDL_SCANCODE_P:
    case SDL_SCANCODE_PAUSE:
      input.PressPause();
      break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      Direction({-1, 0}, input);
      break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      Direction({1, 0}, input);
      break;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      Direction({0, 1}, input);
      break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      Direction({0, -1}, input);
      break;
    case SDL_SCANCODE_TAB:
      // Tab and the submit keys below go to the input whatever menuNavigation_ says; only the
      // directions depend on it.
      input.NavigateNext((event.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      input.Submit();
      break;
    case SDL_SCANCODE_F11:
      fullscreenToggle_ = true;
      break;
    default:
      break;
  }
}

void InputMapper::HandleControllerButton(int button, engine::InputState& input) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      Direction({-1, 0}, input);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      Direction({1, 0}, input);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      Direction({0, 1}, input);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      Direction({0, -1}, input);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (menuNavigation_)
        input.Submit();
      else
        QueueSwipe({0, 1});
      break;
    case SDL_CONTROLLER_BUTTON_B:
      if (menuNavigation_)
        input.PressBack();
      else
        QueueSwipe({0, -1});
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (menuNavigation_)
        input.Submit();
      else
        input.PressBack();  // the run's pause
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      input.PressBack();
      break;
    default:
      break;
  }
}

void InputMapper::HandleStick(std::int32_t controller, int axis, int value,
                              engine::InputState& input) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // Latches are kept per controller, and per axis within it, so one stick at rest does not release
  // another that is still pushed. The entry is made at the first event of a stick.
  auto it = std::find_if(sticks_.begin(), sticks_.end(),
                         [&](const Stick& s) { return s.instance == controller; });
  if (it == sticks_.end()) {
    sticks_.push_back({controller, {0, 0}});
    it = sticks_.end() - 1;
  }
  int& latched = axis == SDL_CONTROLLER_AXIS_LEFTX ? it->latched.x : it->latched.y;
  const int magnitude = value < 0 ? -value : value;
  if (latched != 0) {
    // The gap between the two levels keeps a trembling stick from stepping twice: 17000 steps,
    // 12000 is still held, 7000 releases. A jump straight to -17000 changes sign, so it releases
    // and goes on to step the other way within the same event.
    if (magnitude < kStickRelease || (value < 0) != (latched < 0)) latched = 0;
    if (latched != 0) return;
  }
  if (magnitude < kStickPress) return;
  latched = value < 0 ? -1 : 1;
  // SDL's stick y points down; ours up.
  Direction(axis == SDL_CONTROLLER_AXIS_LEFTX ? glm::ivec2(latched, 0) : glm::ivec2(0, -latched),
            input);
}

void InputMapper::OpenController(int deviceIndex) {
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) {
    engine::Log("Input", std::string("a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // The added event carries a device index, but later events name the controller by its instance
  // id, so that id is what gets stored.
  const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  for (const Controller& c : controllers_) {
    if (c.instance == instance) {  // already open (SDL reports the ones present at start again)
      // SDL counts the opens of a controller, so this gives back only the extra one and the stored
      // handle stays usable.
      SDL_GameControllerClose(handle);
      return;
    }
  }
  controllers_.push_back({instance, handle});
  const char* name = SDL_GameControllerName(handle);
  engine::Log("Input", std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void InputMapper::CloseController(std::int32_t instance) {
  // Done ahead of the search, so the latches go even when no open controller has this id.
  std::erase_if(sticks_, [&](const Stick& s) { return s.instance == instance; });
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    if (it->instance != instance) continue;
    SDL_GameControllerClose(it->handle);
    controllers_.erase(it);
    engine::Log("Input", "game controller disconnected");
    return;
  }
}

void InputMapper::CancelPointer(engine::InputState& input) {
  fingerDown_ = false;
  mouseDown_ = false;
  swipes_.clear();
  // Cleared directly, without ReleasePrimary, so no swipe is completed. A lift that arrives later
  // finds fingerDown_ or mouseDown_ false and is ignored.
  input.primaryHeld = false;
}

void InputMapper::BeginFrame(engine::InputState& input) {
  if (swipes_.empty()) return;
  // A real finger or mouse press has the pointer: the key swipe waits.
  if (mouseDown_ || fingerDown_) return;
  Swipe& swipe = swipes_.front();
  const glm::vec2 centre = drawableSize_ * 0.5f;
  // The press and the release fall in separate calls, so an engine step can see the pointer down
  // in between. On a 1600x1200 drawable a swipe to the right presses at (800, 600), and the next
  // call moves to (900, 600) and releases there.
  if (!swipe.pressed) {
    input.PressPrimary(centre);
    swipe.pressed = true;
  } else {
    const glm::vec2 end = centre + swipe.direction * kKeySwipePixels;
    input.MovePrimary(end);
    input.ReleasePrimary(end);
    swipes_.pop_front();
  }
}

void InputMapper::Handle(const SDL_Event& event, engine::InputState& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events handle touches
      if (event.button.button == SDL_BUTTON_LEFT) {
        // A press refused here leaves mouseDown_ false, so its button-up is ignored as well.
        if (fingerDown_) break;
        mouseDown_ = true;
        input.PressPrimary(ToPixels(float(event.button.x), float(event.button.y)));
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        input.PressSecondary();
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.ReleasePrimary(ToPixels(float(event.button.x), float(event.button.y)));
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        input.ReleaseSecondary();
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion is passed on with no button held too, so the pointer follows a hovering mouse.
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      input.MovePrimary(ToPixels(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (MouseMadeTouch(event)) break;
      if (fingerDown_ || mouseDown_) break;  // only the first finger is the pointer
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window; they are scaled to window
      // coordinates first because ToPixels expects those.
      input.PressPrimary(
          ToPixels(event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y));
      break;
    case SDL_FINGERMOTION:
      if (MouseMadeTouch(event)) break;
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      input.MovePrimary(ToPixels(event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y));
      break;
    case SDL_FINGERUP:
      if (MouseMadeTouch(event)) break;
      // Only the finger that pressed can release. Another finger still down does not take over;
      // the pointer waits for a new finger-down.
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      input.ReleasePrimary(
          ToPixels(event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y));
      break;
    case SDL_KEYDOWN:
      HandleKey(event, input);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      HandleControllerButton(event.cbutton.button, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleStick(event.caxis.which, event.caxis.axis, event.caxis.value, input);
      break;
    default:
      break;
  }
}

}  // namespace ld::sdl
