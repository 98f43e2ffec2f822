#include "platform/engine/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ld::engine {

struct UISystem::State {
  std::vector<Canvas*> registered;  // enabled canvases, in the order they were enabled
  std::vector<Canvas*> canvases;    // active canvases of the last Update, drawing order
  Ref<Component> pressed;           // the button or toggle the current press began on
  bool overUI = false;
  Ref<Component> focused;  // the keyboard and gamepad focus
  bool focusVisible = false;
  std::vector<Component*> targets;  // where the focus can go this frame, in reading order
  std::vector<UIRect> targetRects;  // their rects, same order
};

namespace {

// Whether a press can land on this object: an enabled button or toggle, or an image that takes
// presses.
bool TakesPresses(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      if (image->raycastTarget) return true;
    } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Toggle*>(c.get()) ||
               dynamic_cast<const Slider*>(c.get())) {
      return true;
    }
  }
  return false;
}

// The last element in drawing order (depth first, later siblings over earlier ones) under p. A
// canvas nested inside is left out: it has its own turn, by its sorting order.
const GameObject* TopmostIn(const GameObject& object, glm::vec2 p, bool isRoot) {
  if (!object.activeSelf()) return nullptr;
  if (!isRoot && object.GetComponent<Canvas>()) return nullptr;
  const GameObject* hit = nullptr;
  if (const auto* rt = object.GetComponent<RectTransform>()) {
    if (TakesPresses(object) && rt->screenRect().Contains(p)) hit = &object;
  } else if (object.GetComponent<Canvas>() && TakesPresses(object)) {
    hit = &object;  // a root canvas's own image covers the screen
  }
  for (const Transform* child : object.transform().children())
    if (const GameObject* h = TopmostIn(child->gameObject(), p, false)) hit = h;
  return hit;
}

// The press belongs to the nearest button or toggle at or above the element it landed on.
Component* HandlerOf(const GameObject* hit) {
  for (const GameObject* o = hit; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (auto* button = o->GetComponent<Button>(); button && button->enabled())
      return button->interactable ? button : nullptr;
    if (auto* toggle = o->GetComponent<Toggle>(); toggle && toggle->enabled())
      return toggle->interactable ? toggle : nullptr;
    if (auto* slider = o->GetComponent<Slider>(); slider && slider->enabled())
      return slider->interactable ? slider : nullptr;
  }
  return nullptr;
}
// The rect of a button or toggle the focus may go to, or nothing.
const RectTransform* FocusRect(Component& c) {
  if (!c.isActiveAndEnabled()) return nullptr;
  if (auto* b = dynamic_cast<Button*>(&c)) {
    if (!b->interactable || !b->focusable) return nullptr;
  } else if (auto* t = dynamic_cast<Toggle*>(&c)) {
    if (!t->interactable || !t->focusable) return nullptr;
  } else if (auto* s = dynamic_cast<Slider*>(&c)) {
    if (!s->interactable || !s->focusable) return nullptr;
  } else {
    return nullptr;
  }
  return c.GetComponent<RectTransform>();
}

glm::vec2 Centre(const UIRect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Reading order: rows from the top, left to right within a row (centres closer in height than
// half the smaller button are one row).
bool ReadsBefore(const UIRect& a, const UIRect& b) {
  const glm::vec2 ca = Centre(a), cb = Centre(b);
  if (std::abs(ca.y - cb.y) < std::min(a.height, b.height) * 0.5f) return ca.x < cb.x;
  return ca.y > cb.y;
}

void CollectFocusables(const GameObject& object, bool isRoot, std::vector<Component*>& out) {
  if (!object.activeSelf()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;  // its own turn
  for (const auto& c : object.components())
    if (FocusRect(*c)) out.push_back(c.get());
  for (const Transform* child : object.transform().children())
    CollectFocusables(child->gameObject(), false, out);
}

}  // namespace

UISystem::UISystem() : state_(std::make_unique<State>()) {}
UISystem::~UISystem() = default;

void UISystem::AddCanvas(Canvas& canvas) {
  auto& list = state_->registered;
  if (std::find(list.begin(), list.end(), &canvas) == list.end()) list.push_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  std::erase(state_->registered, &canvas);
  std::erase(state_->canvases, &canvas);
}

const std::vector<Canvas*>& UISystem::canvases() const {
  return state_->canvases;
}

bool UISystem::pointerOverUI() const {
  return state_->overUI;
}

Component* UISystem::focused() const {
  return state_->focused.get();
}

bool UISystem::focusVisible() const {
  return state_->focusVisible && state_->focused.get() != nullptr;
}

bool UISystem::hasFocusTargets() const {
  return !state_->targets.empty();
}

void UISystem::Focus(Component* target) {
  state_->focused = target;
  state_->focusVisible = target != nullptr;
}

void UISystem::GatherFocusTargets() {
  State& s = *state_;
  s.targets.clear();
  s.targetRects.clear();
  for (Canvas* canvas : s.canvases) CollectFocusables(canvas->gameObject(), true, s.targets);
  // Only what a press at its centre would reach: hidden behind a panel, off screen or covered by
  // a higher canvas is out of reach of the focus as it is of a finger, and so is a panel shrunk to
  // nothing before it grows in.
  constexpr float kSmallest = 8.0f;  // pixels
  std::erase_if(s.targets, [&](Component* c) {
    const UIRect r = c->GetComponent<RectTransform>()->screenRect();
    return r.width < kSmallest || r.height < kSmallest || InteractableAt(Centre(r)) != c;
  });
  for (Component* c : s.targets)
    s.targetRects.push_back(c->GetComponent<RectTransform>()->screenRect());
  // A handful of buttons: an insertion sort in place, no scratch buffer.
  for (std::size_t i = 1; i < s.targets.size(); ++i)
    for (std::size_t j = i; j > 0 && ReadsBefore(s.targetRects[j], s.targetRects[j - 1]); --j) {
      std::swap(s.targets[j], s.targets[j - 1]);
      std::swap(s.targetRects[j], s.targetRects[j - 1]);
    }
}

void UISystem::Navigate(const InputState& input) {
  State& s = *state_;
  const auto at = std::find(s.targets.begin(), s.targets.end(), s.focused.get());
  const bool valid = at != s.targets.end();
  // The screen's default button among those in reach, if it has one.
  Button* const defaultButton = [&]() -> Button* {
    for (Component* c : s.targets)
      if (auto* button = dynamic_cast<Button*>(c); button && button->isDefault) return button;
    return nullptr;
  }();
  if (input.submitPressed && !s.focusVisible && defaultButton) {
    // Enter before any focus is shown: the screen's main button, as players expect of a menu.
    defaultButton->Click();
    return;
  }
  if (!valid) {
    // The focused button went away (its panel closed): a player steering by keys keeps a focus.
    const bool keep = s.focusVisible || input.navigationPressed();
    Component* first =
        defaultButton ? defaultButton : (s.targets.empty() ? nullptr : s.targets.front());
    s.focused = keep ? first : nullptr;
    s.focusVisible = s.focused.get() != nullptr;
    return;  // the key that found no focus only shows it
  }
  if (!input.navigationPressed()) return;
  if (!s.focusVisible) {
    s.focusVisible = true;  // the first key shows where the focus is
    return;
  }
  const std::size_t index = static_cast<std::size_t>(at - s.targets.begin());
  const std::size_t count = s.targets.size();
  auto* slider = dynamic_cast<Slider*>(s.focused.get());
  if (slider && input.navigate.x != 0 && input.navigate.y == 0) {
    // Sideways on a slider moves its value, not the focus.
    slider->SetValue(slider->value() + static_cast<float>(input.navigate.x) *
                                           (slider->maxValue - slider->minValue) * 0.1f);
  } else if (input.navigateNext != 0) {
    const std::size_t step = input.navigateNext > 0 ? 1 : count - 1;
    s.focused = s.targets[(index + step) % count];
  } else if (input.navigate != glm::ivec2(0)) {
    // The nearest one that way, a sideways offset counting double.
    const glm::vec2 dir = glm::normalize(glm::vec2(input.navigate));
    const glm::vec2 from = Centre(s.targetRects[index]);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < count; ++i) {
      if (i == index) continue;
      const glm::vec2 d = Centre(s.targetRects[i]) - from;
      const float ahead = glm::dot(d, dir);
      if (ahead <= 1.0f) continue;
      const float score = ahead + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
      if (score < best) {
        best = score;
        s.focused = s.targets[i];
      }
    }
  }
  if (input.submitPressed) {
    Component* target = s.focused.get();
    if (auto* button = dynamic_cast<Button*>(target))
      button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(target))
      toggle->Click();
  }
}

Component* UISystem::InteractableAt(glm::vec2 screenPoint) const {
  // Highest canvas first; among equals the later one is drawn on top.
  const auto& list = state_->canvases;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const GameObject& root = (*it)->gameObject();
    if (!root.activeInHierarchy() || !(*it)->enabled()) continue;
    if (const GameObject* hit = TopmostIn(root, screenPoint, true)) return HandlerOf(hit);
  }
  return nullptr;
}

bool UISystem::CoversPoint(glm::vec2 screenPoint) const {
  for (const Canvas* canvas : state_->canvases) {
    const GameObject& root = canvas->gameObject();
    if (!root.activeInHierarchy() || !canvas->enabled()) continue;
    if (TopmostIn(root, screenPoint, true)) return true;
  }
  return false;
}

void UISystem::Update(Engine& engine) {
  State& s = *state_;
  s.canvases.clear();
  for (Canvas* c : s.registered)
    if (c->isActiveAndEnabled()) s.canvases.push_back(c);
  // By sorting order, equals kept in enabling order. An insertion sort in place: there are a
  // handful of canvases, and std::stable_sort would take a scratch buffer from the heap every
  // frame.
  auto& list = s.canvases;
  for (std::size_t i = 1; i < list.size(); ++i)
    for (std::size_t j = i; j > 0 && list[j]->sortingOrder < list[j - 1]->sortingOrder; --j)
      std::swap(list[j], list[j - 1]);

  const InputState& input = engine.input();
  GatherFocusTargets();
  if (input.primaryPressed) s.focusVisible = false;  // the pointer is in use: no focus drawn
  Navigate(input);
  if (input.primaryPressed) {
    SetPressedLook(s.pressed.get(), false);  // a press whose release never came
    Component* target = InteractableAt(input.pressPosition);
    s.pressed = target;
    s.overUI = target != nullptr;
  }
  Component* pressed = s.pressed.get();
  if (!pressed) return;
  if (auto* slider = dynamic_cast<Slider*>(pressed)) {
    // A slider follows the pointer from the press to the release, wherever the pointer goes.
    if (input.primaryHeld || input.primaryReleased) slider->SetValueFromScreenX(input.pointer.x);
    slider->dragging_ = input.primaryHeld && !input.primaryReleased;
    if (!slider->dragging_) s.pressed.reset();
    return;
  }
  // Drawn down only while the pointer is still over it.
  const bool over = InteractableAt(input.pointer) == pressed;
  SetPressedLook(pressed, input.primaryHeld && over && !input.primaryReleased);
  if (input.primaryReleased || !input.primaryHeld) {
    s.pressed.reset();
    if (!input.primaryReleased || !over) return;
    if (auto* button = dynamic_cast<Button*>(pressed))
      button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(pressed))
      toggle->Click();
  }
}

void UISystem::SetPressedLook(Component* target, bool down) {
  if (auto* button = dynamic_cast<Button*>(target)) button->pressed_ = down;
}

}  // namespace ld::engine
