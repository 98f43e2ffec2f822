#pragma once
// A play button that goes straight into a run (the scene "Game Play", by name).
#include "platform/engine/component.h"

namespace ld {

class MainMenuScreen : public engine::Component {
 public:
  void PlayButtonClicked();

  LD_NAMED_METHODS(LD_NAMED(MainMenuScreen, PlayButtonClicked))
};

}  // namespace ld
