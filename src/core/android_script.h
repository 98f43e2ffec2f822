#pragma once
// Quits the application when the back key goes down. Only for a scene whose back key has no other
// use: on the main menu it would quit before the exit panel could ask.
#include "platform/engine/component.h"

namespace ld {

class AndroidScript : public engine::Component {
 public:
  void Update() override;
};

}  // namespace ld
