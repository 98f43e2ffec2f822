#pragma once
// The game's sounds and music, synthesized in code as mono 16-bit PCM and registered with the
// engine by name. Registering twice keeps the first clips (scene reloads reuse them).
#include <memory>
#include <string_view>

#include "platform/engine/audio.h"

namespace ld::engine {
class Engine;
}

namespace ld::sounds {

inline constexpr std::string_view kRunMusic = "run_music";
inline constexpr std::string_view kMenuMusic = "menu_music";
inline constexpr std::string_view kJump = "sfx_jump";
inline constexpr std::string_view kCoin = "sfx_coin";
inline constexpr std::string_view kWhop = "sfx_whop";
inline constexpr std::string_view kGameOver = "sfx_game_over";
inline constexpr std::string_view kGameOverMenu = "sfx_game_over_menu";
inline constexpr std::string_view kButtonTap = "sfx_button_tap";
inline constexpr std::string_view kButtonClick = "sfx_button_click";

// Starts making every clip above on other threads (at start-up, so the window opens meanwhile).
// Making them is the same work wherever it runs: the clips are the same.
void SynthesizeInBackground();
// Every clip above, registered with `engine` unless already there (waiting for the clips that
// are still being made).
void RegisterAll(engine::Engine& engine);
// The named clip (registering the clips made with it first if needed); null for an unknown name.
std::shared_ptr<const engine::AudioClip> Get(engine::Engine& engine, std::string_view name);
// The named clip if its set is made already (registering the set), else null at once: a caller
// that must not hold up a frame asks again later (ClipsWhenMade).
std::shared_ptr<const engine::AudioClip> GetIfMade(engine::Engine& engine, std::string_view name);

// The synthesizers, for tests and tools.
std::shared_ptr<engine::AudioClip> Synthesize(std::string_view name);

}  // namespace ld::sounds
