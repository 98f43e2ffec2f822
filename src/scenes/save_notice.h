#pragma once
// The notice shown over every scene while the player's progress cannot be saved: a thin band at
// the bottom of the screen (clear of the balances, the score and the pause button), on a canvas of
// its own above the scenes' interfaces, kept across scene loads. It takes no presses, so the menu
// and the HUD under it work as before. What it says comes from the platform each frame; an empty
// text hides it.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

class SaveNotice : public engine::Component {
 public:
  std::function<std::string()> message;
  engine::GameObject* band = nullptr;
  engine::Text* text = nullptr;

  void Update() override;
};

// Builds the notice in the running engine; call before or after the first scene load.
SaveNotice& BuildSaveNotice(std::function<std::string()> message);

}  // namespace ld::scenes
