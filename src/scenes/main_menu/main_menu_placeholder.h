#pragma once
// Drives the placeholder main menu: its play button starts a run, the back key quits.
#include "platform/engine/component.h"

namespace ld::scenes {

class MainMenuPlaceholder : public engine::Component {
 public:
  void PlayGame();
  void OpenSample();
  void Update() override;

  LD_NAMED_METHODS(LD_NAMED(MainMenuPlaceholder, PlayGame),
                   LD_NAMED(MainMenuPlaceholder, OpenSample))
};

}  // namespace ld::scenes
