#include "platform/engine/ui_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ld::engine {

struct UISystem::State {
  std::vector<Canvas*> registered;  // enabled canvases, in the order they were enabled
  std::vector<Canvas*> canvases;    // active canvases of the last Update, drawing order
  Ref<Component> pressed;           // the button or toggle the current press began on
  bool overUI = false;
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
