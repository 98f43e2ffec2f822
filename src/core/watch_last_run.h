#pragma once
// The "watch last run" buttons' target: asks the application to play its recording of the last
// run in the run scene.
#include "platform/engine/component.h"

namespace ld {

class WatchLastRun : public engine::Component {
 public:
  void Watch();

  LD_NAMED_METHODS(LD_NAMED(WatchLastRun, Watch))
};

}  // namespace ld
