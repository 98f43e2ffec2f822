#pragma once
// Leaves the run for the main menu on the back key (Escape) and on the HUD's pause button, until a
// pause screen takes over both.
#include "platform/engine/component.h"

namespace ld {

class RunBackKey : public engine::Component {
 public:
  void Update() override;
  void LeaveRun();

  LD_NAMED_METHODS(LD_NAMED(RunBackKey, LeaveRun))
};

}  // namespace ld
