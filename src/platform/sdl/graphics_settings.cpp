/*
 * Turns stored preference values into picture settings and refuses to store unusable ones. Loading
 * reads each key only if it exists and hands the values to ResolveGraphicsSettings, which starts
 * from the renderer's defaults and overrides them one by one. Saving and loading share the same
 * two range checks, so a value a save accepts is also accepted by the next load.
 */
#include "platform/sdl/graphics_settings.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld::sdl {
namespace {

constexpr std::string_view kModule = "Graphics";
constexpr float kMinScale = 0.5f;

bool ValidAntiAliasing(std::int32_t value) {
  return value == 0 || value == kSmoothEdges || value == 2 || value == 4;
}

bool ValidFixedScale(float scale) {
  return std::isfinite(scale) && scale >= kMinScale && scale <= 1.0f;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view name) {
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast", "Software"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

GraphicsSettings ResolveGraphicsSettings(std::optional<std::int32_t> storedSamples,
                                         std::optional<float> storedScale, bool softwareRenderer) {
  GraphicsSettings settings;
  // An accepted stored value wins over this default even on a software renderer: 4 gives 4 samples
  // there, 1 gives smooth with 0 samples, and 3 is logged and keeps the default.
  settings.samples = softwareRenderer ? 0 : 4;
  if (storedSamples) {
    if (ValidAntiAliasing(*storedSamples)) {
      settings.smooth = *storedSamples == kSmoothEdges;
      settings.samples = settings.smooth ? 0 : *storedSamples;
    } else {
      engine::LogWarning(kModule, "stored anti-aliasing " + std::to_string(*storedSamples) +
                                      " is not 0, 1 (smooth), 2 or 4; using the default");
    }
  }
  // A stored 0 asks for automatic, which the defaults already hold, so it passes without a
  // warning.
  if (storedScale && *storedScale != 0.0f) {
    if (ValidFixedScale(*storedScale)) {
      settings.automaticScale = false;
      settings.renderScale = *storedScale;
    } else {
      engine::LogWarning(kModule, "stored render scale is not 0.5 to 1; using automatic");
    }
  }
  return settings;
}

GraphicsSettings LoadGraphicsSettings(bool softwareRenderer) {
  using prefs::PlayerPrefs;
  std::optional<std::int32_t> samples;
  std::optional<float> scale;
  // HasKey tells an absent entry from a stored 0, which is a real choice (no anti-aliasing).
  if (PlayerPrefs::HasKey(kAntiAliasingKey)) samples = PlayerPrefs::GetInt(kAntiAliasingKey);
  if (PlayerPrefs::HasKey(kRenderScaleKey)) scale = PlayerPrefs::GetFloat(kRenderScaleKey);
  return ResolveGraphicsSettings(samples, scale, softwareRenderer);
}

bool SaveAntiAliasing(int value) {
  if (!ValidAntiAliasing(value)) {
    engine::LogWarning(kModule, "anti-aliasing " + std::to_string(value) + " refused");
    return false;
  }
  prefs::PlayerPrefs::SetInt(kAntiAliasingKey, value);
  return true;
}

bool SaveRenderScale(float scale) {
  // NaN differs from 0 and fails the range check, so it is refused here.
  if (scale != 0.0f && !ValidFixedScale(scale)) {
    engine::LogWarning(kModule, "render scale refused (0 for automatic, or 0.5 to 1)");
    return false;
  }
  prefs::PlayerPrefs::SetFloat(kRenderScaleKey, scale);
  return true;
}

}  // namespace ld::sdl
