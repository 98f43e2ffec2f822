#pragma once
// Scene loading by name or build index. A load happens at the start of the next frame: every scene
// object not kept across loads is destroyed, then the scene's builder runs, Awake runs over what it
// built, and the start phase follows before the first frame tick.
#include <string_view>

namespace ld::engine {

struct SceneManager {
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::string_view activeSceneName();
  static int activeSceneBuildIndex();
};

}  // namespace ld::engine
