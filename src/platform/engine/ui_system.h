#pragma once
// The engine's side of the interface: layout of rect transforms (with horizontal layout groups) and
// the pointer's presses on buttons and toggles. Run once a frame in the interface stage.
#include <memory>
#include <vector>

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

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ld::engine
