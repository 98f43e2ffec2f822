#include "scenes/scene_registry.h"

#include <string>

#include "platform/engine/engine.h"
#include "scenes/game_play/game_play_scene.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "scenes/sample/sample_scene.h"

namespace ld::scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(std::string(kMainMenu), 0, BuildMainMenu);
  engine.RegisterScene(std::string(kGamePlay), 1, BuildGamePlay);
  engine.RegisterScene(std::string(kSample), 2, BuildSample);
}

bool IsSceneName(std::string_view name) {
  return name == kMainMenu || name == kGamePlay || name == kSample;
}

}  // namespace ld::scenes
