#pragma once
// The player's picture settings, kept in the preferences store: anti-aliasing (off, 2x or 4x
// multisampling, or a post-process smoothing of the edges) and the render scale of the 3D picture
// (a fixed 0.5 to 1.0 of the window, or automatic: lowered while frames run over budget, raised
// again when they are well under). With no saved choice, a software renderer starts without
// multisampling (it would cost it about three times the shading) and without the smoothing (its
// nine reads a pixel cost such a renderer more than the whole frame) and a GPU with 4x.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ld::sdl {

// 0 (off), 2 or 4 samples, or kSmoothEdges; anything else stored reads as "not chosen".
inline constexpr std::string_view kAntiAliasingKey = "Gfx_AntiAliasing";
// 0 for automatic, else 0.5 to 1.0; anything else stored reads as automatic.
// The stored anti-aliasing value for smoothed edges: one sample a pixel, then the smoothing pass.
inline constexpr int kSmoothEdges = 1;
inline constexpr std::string_view kRenderScaleKey = "Gfx_RenderScale";

struct GraphicsSettings {
  int samples = 0;      // 0, 2 or 4
  bool smooth = false;  // edges smoothed after drawing (then samples is 0)
  bool automaticScale = true;
  float renderScale = 1.0f;  // the fixed scale when not automatic
};

// Whether the GL_RENDERER string names one of Mesa's or Google's software rasterizers.
bool IsSoftwareRenderer(std::string_view rendererName);

// The settings from what the store holds (nullopt: no entry), checked, with the defaults for the
// renderer where nothing usable is saved.
GraphicsSettings ResolveGraphicsSettings(std::optional<std::int32_t> storedSamples,
                                         std::optional<float> storedScale, bool softwareRenderer);

// The same, read from the installed preferences store.
GraphicsSettings LoadGraphicsSettings(bool softwareRenderer);
// Saves a choice (anti-aliasing 0, 2 or 4 samples or kSmoothEdges; scale 0 for automatic or 0.5
// to 1.0); others are refused with a log line and false.
bool SaveAntiAliasing(int samples);
bool SaveRenderScale(float scale);

}  // namespace ld::sdl
