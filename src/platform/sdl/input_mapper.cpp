#include "platform/sdl/input_mapper.h"

#include <SDL.h>

namespace ld::sdl {
namespace {

// Phones have SDL turn mouse events into touches as well (SDL_HINT_MOUSE_TOUCH_EVENTS): the mouse
// events already drive the pointer, so those touches would press it a second time.
bool MouseMadeTouch(const SDL_Event& event) {
  return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
}

}  // namespace

void InputMapper::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
  windowSize_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
  drawableSize_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

glm::vec2 InputMapper::ToPixels(float x, float y) const {
  const glm::vec2 scale = drawableSize_ / windowSize_;
  const glm::vec2 p{x * scale.x, drawableSize_.y - y * scale.y};
  return glm::clamp(p, glm::vec2(0.0f), drawableSize_);
}

void InputMapper::QueueSwipe(glm::vec2 direction) {
  // A few queued swipes are kept (quick double taps of a key); more are dropped, not lagged.
  if (swipes_.size() < 4) swipes_.push_back({direction, false});
}

void InputMapper::BeginFrame(engine::InputState& input) {
  if (swipes_.empty()) return;
  // A real finger or mouse press has the pointer: the key swipe waits.
  if (mouseDown_ || fingerDown_) return;
  Swipe& swipe = swipes_.front();
  const glm::vec2 centre = drawableSize_ * 0.5f;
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
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      input.MovePrimary(ToPixels(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (MouseMadeTouch(event)) break;
      if (fingerDown_ || mouseDown_) break;  // only the first finger is the pointer
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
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
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      input.ReleasePrimary(
          ToPixels(event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y));
      break;
    case SDL_KEYDOWN: {
      if (event.key.repeat) break;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
          input.PressBack();
          break;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
          QueueSwipe({-1, 0});
          break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
          QueueSwipe({1, 0});
          break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
          QueueSwipe({0, 1});
          break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
          QueueSwipe({0, -1});
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace ld::sdl
