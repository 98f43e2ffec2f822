/*
 * Saves a numbered screenshot on each press of mouse button 1, keeping the next number in the
 * preferences so that numbering carries on after a restart.
 */
#include "core/taking_screen_shots.h"

#include <filesystem>
#include <limits>

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld {
namespace {
constexpr std::string_view kKey = "ScreenShot";
}

void TakingScreenShots::Start() {
  current = prefs::PlayerPrefs::GetInt(kKey, 0);
  if (current < 0) {
    // The counter is outside input: a negative one would name files no one asked for.
    engine::LogWarning("TakingScreenShots", "stored screenshot number " + std::to_string(current) +
                                                " is negative; numbering starts at 0");
    current = 0;
  }
}

void TakingScreenShots::Update() {
  if (!engine::Input::GetMouseButtonDown(1)) return;
  const std::filesystem::path where =
      folder.empty() ? std::filesystem::path(engine::Application::screenshotFolder())
                     : std::filesystem::path(folder);
  const std::string file = "level ScreenShot" + std::to_string(current) + ".png";
  engine::ScreenCapture::CaptureScreenshot((where / file).string());
  // Stops at the largest 32-bit value, since going past it would overflow; from then on the same
  // file name is used again.
  if (current < std::numeric_limits<std::int32_t>::max()) ++current;
  // Stored after every shot: with 4 loaded, the file is "level ScreenShot4.png" and 5 is kept for
  // the next.
  prefs::PlayerPrefs::SetInt(kKey, current);
}

}  // namespace ld
