#pragma once
// Drives the main menu until its manager takes over: the start button starts a run, the back key
// on the main panel opens the exit panel, whose confirm quits. Its start runs the menu's clock
// again (a run left from the pause screen arrives with it frozen).
#include "platform/engine/component.h"

namespace ld::scenes {

class MainMenuPlaceholder : public engine::Component {
 public:
  void PlayGame();
  void OpenSample();
  void Quit();
  void Start() override;
  void Update() override;

  LD_NAMED_METHODS(LD_NAMED(MainMenuPlaceholder, PlayGame),
                   LD_NAMED(MainMenuPlaceholder, OpenSample), LD_NAMED(MainMenuPlaceholder, Quit))
};

}  // namespace ld::scenes
