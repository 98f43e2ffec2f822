#pragma once
// Refills the interface image on its object 1 s after the object was hidden, so it is full when
// it shows again.
#include "platform/engine/component.h"

namespace ld {

class OnDisableComponents : public engine::Component {
 public:
  void OnDisable() override;
  void SetValue();

  LD_NAMED_METHODS(LD_NAMED(OnDisableComponents, SetValue))
};

}  // namespace ld
