#pragma once
// Refills the interface image on its object 1 s after the object was hidden, so it is full when
// it shows again. Shown again before the second is up (a paused run's HUD comes back with the
// power-up still draining), the image keeps its fill: the refill is only for an image still hidden.
#include "platform/engine/component.h"

namespace ld {

class OnDisableComponents : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void SetValue();

  LD_NAMED_METHODS(LD_NAMED(OnDisableComponents, SetValue))
};

}  // namespace ld
