#pragma once
// The engine's side of the interface: layout of rect transforms (with horizontal layout groups) and
// the pointer's presses on buttons and toggles. Run once a frame in the interface stage.
#include <memory>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace ld::engine {

class Engine;

class UISystem {
 public:
  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Lays out every active canvas for the current screen and handles this frame's pointer edges.
  void Update(Engine& engine);
  // Active canvases, lowest sorting order first, for the renderer. Valid until the next Update.
  const std::vector<Canvas*>& canvases() const;
  // True when the primary pointer's last press landed on an interactable element.
  bool pointerOverUI() const;
  // The button or toggle that has the keyboard and gamepad focus, or null; shown only while
  // focusVisible() (after a navigation key, until the next pointer press).
  Component* focused() const;
  bool focusVisible() const;
  // True when the last Update found a button or toggle the focus could go to: the front end then
  // gives the direction keys to the focus instead of playing them as swipes.
  bool hasFocusTargets() const;
  // Gives the focus to `target` (a button or toggle) and shows it.
  void Focus(Component* target);
  // Every text's size against its font size (TextScale).
  float textScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = scale; }

  // Canvases register while enabled (Canvas::OnEnable / OnDisable).
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The button or toggle a press at this screen point would land on, or null (nothing there, a
  // blocking image, or a non-interactable one). Uses the canvases of the last Update.
  Component* InteractableAt(glm::vec2 screenPoint) const;
  // Whether an element that takes presses (a button, a toggle, an image that stops presses) lies
  // under the point, so that a press there is not meant for the 3D scene behind the interface.
  bool CoversPoint(glm::vec2 screenPoint) const;

 private:
  static void SetPressedLook(Component* target, bool down);  // a button drawn held down
  void GatherFocusTargets();
  void Navigate(const InputState& input);
  struct State;
  std::unique_ptr<State> state_;
  float textScale_ = 1.0f;
};

}  // namespace ld::engine
