/*
 * Stores the placement as five separate integers through PlayerPrefs, so a store must be installed
 * before either function runs; saving writes the values unchecked and loading does the range
 * check.
 */
#include "app/window_memory.h"

#include "platform/prefs/player_prefs.h"

namespace ld::app {
namespace {

using prefs::PlayerPrefs;

// Renaming a key loses the value players already have saved under it.
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

}  // namespace

std::optional<sdl::WindowPlacement> LoadWindowPlacement() {
  // Only the size marks a saved placement: a missing position reads as 0, 0 and a missing
  // fullscreen flag as windowed.
  if (!PlayerPrefs::HasKey(kWidth) || !PlayerPrefs::HasKey(kHeight)) return std::nullopt;
  sdl::WindowPlacement p;
  p.x = PlayerPrefs::GetInt(kX, 0);
  p.y = PlayerPrefs::GetInt(kY, 0);
  p.width = PlayerPrefs::GetInt(kWidth, p.width);
  p.height = PlayerPrefs::GetInt(kHeight, p.height);
  p.fullscreen = PlayerPrefs::GetInt(kFullscreen, 0) == 1;
  // Stored values are outside input; the front end also checks the place against the screens.
  if (p.width < 64 || p.height < 64 || p.width > 16384 || p.height > 16384) return std::nullopt;
  // Both sides are now within 64 to 16384 inclusive; 63 by 800 was refused.
  return p;
}

void SaveWindowPlacement(const sdl::WindowPlacement& p) {
  PlayerPrefs::SetInt(kX, p.x);
  PlayerPrefs::SetInt(kY, p.y);
  PlayerPrefs::SetInt(kWidth, p.width);
  PlayerPrefs::SetInt(kHeight, p.height);
  PlayerPrefs::SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace ld::app
