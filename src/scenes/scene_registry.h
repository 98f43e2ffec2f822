#pragma once
// The game's scenes by name and build index.
#include <string_view>

namespace ld::engine {
class Engine;
}

namespace ld::scenes {

inline constexpr std::string_view kMainMenu = "Main Menu";  // build index 0, where the game starts
inline constexpr std::string_view kGamePlay = "Game Play";  // 1
inline constexpr std::string_view kSample = "sample";       // 2, a smoke test of the whole stack

// Registers every scene with the engine (no scene is loaded).
void RegisterScenes(engine::Engine& engine);
// Whether a scene of that name exists.
bool IsSceneName(std::string_view name);

}  // namespace ld::scenes
