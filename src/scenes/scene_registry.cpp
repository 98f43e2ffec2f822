#include "scenes/scene_registry.h"

#include <string>

#include "core/more_settings.h"
#include "platform/engine/engine.h"
#include "scenes/game_play/game_play_scene.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "scenes/sample/sample_scene.h"

namespace ld::scenes {

void RegisterScenes(engine::Engine& engine) {
  // The saved settings that act on the whole interface take effect as each scene is built.
  engine.RegisterScene(std::string(kMainMenu), 0, [] {
    MoreSettings::Apply();
    BuildMainMenu();
  });
  engine.RegisterScene(std::string(kGamePlay), 1, [] {
    MoreSettings::Apply();
    BuildGamePlay();
  });
  engine.RegisterScene(std::string(kSample), 2, BuildSample);
}

bool IsSceneName(std::string_view name) {
  return name == kMainMenu || name == kGamePlay || name == kSample;
}

}  // namespace ld::scenes
