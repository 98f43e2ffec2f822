#pragma once
// Removes its own scene object as soon as it is created: scene data that exists only while the
// scene is put together.
#include "platform/engine/component.h"

namespace ld {

class DestroyOnStart : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace ld
