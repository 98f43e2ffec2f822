#pragma once
// On platforms with alternative track pieces: each move of the platform hides one of them at
// random.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

class ActiveRandomLine : public engine::Component {
 public:
  // The one created last; the chain re-rolls this one whichever such platform moves.
  static inline ActiveRandomLine* Instance = nullptr;

  std::vector<engine::GameObject*> trainsPath;
  int currentDeactive = 0;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void ActiveRandom();
};

}  // namespace ld
