#pragma once
// One outfit swatch of a character's outfit panel: a press tries that outfit on through the
// character screen (a button calls a method without arguments; this carries the outfit number).
#include <cstdint>

#include "platform/engine/component.h"
#include "store/player_selection.h"

namespace ld::scenes {

class OutfitButton : public engine::Component {
 public:
  PlayerSelection* selection = nullptr;
  std::int32_t index = 0;

  void Choose() {
    if (selection) selection->BuyDressOne(index);
  }

  LD_NAMED_METHODS(LD_NAMED(OutfitButton, Choose))
};

}  // namespace ld::scenes
