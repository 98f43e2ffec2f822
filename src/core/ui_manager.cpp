/*
 * Loads the scene by name; this is the only method here with an effect.
 */
#include "core/ui_manager.h"

#include "platform/engine/scene_manager.h"

namespace ld {

void UIManager::openSampleScene() {
  engine::SceneManager::LoadScene("sample");
}

}  // namespace ld
