// The saved picture settings: what the store may hold (including values a damaged or hostile file
// could hold) and the defaults chosen by the renderer's kind.
#include "platform/sdl/graphics_settings.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"

namespace {

using ld::sdl::GraphicsSettings;
using ld::sdl::ResolveGraphicsSettings;

// The name is looked for inside the whole renderer string, which may have a maker's name in front
// or version details behind it.
TEST(GraphicsSettings, SoftwareRenderersAreKnownByName) {
  EXPECT_TRUE(ld::sdl::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(ld::sdl::IsSoftwareRenderer("Google SwiftShader"));
  EXPECT_TRUE(ld::sdl::IsSoftwareRenderer("softpipe"));
  EXPECT_FALSE(ld::sdl::IsSoftwareRenderer("Mali-G78"));
  EXPECT_FALSE(ld::sdl::IsSoftwareRenderer(""));
}

TEST(GraphicsSettings, StoredValuesAreCheckedAndBadOnesFallBackToTheDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An empty optional means that nothing was saved. `software` is the kind of renderer, which
  // decides the default: no samples in software and 4 on a GPU.
  struct Case {
    const char* what;
    std::optional<std::int32_t> samples;
    std::optional<float> scale;
    bool software;
    int wantSamples;
    bool wantSmooth;
    bool wantAutomatic;
    float wantScale;
  };
  // A saved 1 does not mean one sample: it selects smoothing and leaves `samples` at 0. The two
  // settings are checked apart, so a bad sample count does not disturb the scale. For a scale, 0.5
  // is still accepted, while 0.1, 2.0 and NaN give automatic scaling starting at 1.0.
  const Case cases[] = {
      {"nothing saved, software", {}, {}, true, 0, false, true, 1.0f},
      {"nothing saved, GPU", {}, {}, false, 4, false, true, 1.0f},
      {"2x chosen on software", 2, {}, true, 2, false, true, 1.0f},
      {"off chosen on a GPU", 0, {}, false, 0, false, true, 1.0f},
      {"3 samples is no choice", 3, {}, true, 0, false, true, 1.0f},
      {"negative samples", -4, {}, false, 4, false, true, 1.0f},
      {"huge samples", 1 << 30, {}, false, 4, false, true, 1.0f},
      {"smooth chosen on software", 1, {}, true, 0, true, true, 1.0f},
      {"smooth chosen on a GPU", 1, {}, false, 0, true, true, 1.0f},
      {"smooth with a fixed scale", 1, 0.5f, true, 0, true, false, 0.5f},
      {"fixed scale", {}, 0.75f, true, 0, false, false, 0.75f},
      {"scale at its ends", {}, 0.5f, true, 0, false, false, 0.5f},
      {"zero means automatic", {}, 0.0f, true, 0, false, true, 1.0f},
      {"scale too small", {}, 0.1f, true, 0, false, true, 1.0f},
      {"scale over one", {}, 2.0f, true, 0, false, true, 1.0f},
      {"scale not a number", {}, nan, true, 0, false, true, 1.0f},
  };
  // `what` is printed with a failure, since the line number is the same for every case. The float
  // comparison also fails on NaN, so a NaN that got through would be noticed.
  for (const Case& c : cases) {
    const GraphicsSettings s = ResolveGraphicsSettings(c.samples, c.scale, c.software);
    EXPECT_EQ(s.samples, c.wantSamples) << c.what;
    EXPECT_EQ(s.smooth, c.wantSmooth) << c.what;
    EXPECT_EQ(s.automaticScale, c.wantAutomatic) << c.what;
    EXPECT_FLOAT_EQ(s.renderScale, c.wantScale) << c.what;
  }
}

TEST(GraphicsSettings, ChoicesGoThroughTheStoreAndBadOnesAreRefused) {
  // The store lives on the stack while PlayerPrefs holds a pointer to it, so the pointer is reset
  // at the end, before the store goes away.
  ld::prefs::MemoryStore store;
  ld::prefs::PlayerPrefs::SetStore(&store);
  EXPECT_TRUE(ld::sdl::SaveAntiAliasing(2));
  EXPECT_TRUE(ld::sdl::SaveRenderScale(0.6f));
  // A refused save must leave the earlier one alone: the load below still finds 2 samples and a
  // scale of 0.6.
  EXPECT_FALSE(ld::sdl::SaveAntiAliasing(8));
  EXPECT_FALSE(ld::sdl::SaveRenderScale(1.5f));
  // Loaded as a software renderer, whose default is 0 samples, so the 2 can only have come from
  // the store.
  GraphicsSettings s = ld::sdl::LoadGraphicsSettings(true);
  EXPECT_EQ(s.samples, 2);
  EXPECT_FALSE(s.automaticScale);
  EXPECT_FLOAT_EQ(s.renderScale, 0.6f);
  // Zero is a valid choice that brings automatic scaling back, unlike 1.5, which is refused.
  EXPECT_TRUE(ld::sdl::SaveRenderScale(0.0f));
  s = ld::sdl::LoadGraphicsSettings(true);
  EXPECT_TRUE(s.automaticScale);
  // Smoothing replaces the saved multisampling, and goes back to it when chosen again.
  EXPECT_TRUE(ld::sdl::SaveAntiAliasing(ld::sdl::kSmoothEdges));
  // Smoothing and multisampling share one key, so saving either replaces the other.
  EXPECT_EQ(store.GetInt(ld::sdl::kAntiAliasingKey), 1);
  s = ld::sdl::LoadGraphicsSettings(false);
  EXPECT_TRUE(s.smooth);
  EXPECT_EQ(s.samples, 0);
  EXPECT_TRUE(ld::sdl::SaveAntiAliasing(4));
  s = ld::sdl::LoadGraphicsSettings(false);
  EXPECT_FALSE(s.smooth);
  EXPECT_EQ(s.samples, 4);
  // A bad value written by something else reads as no choice: the renderer's default.
  ld::prefs::PlayerPrefs::SetInt(ld::sdl::kAntiAliasingKey, -1);
  // The last good choice was 4, which is also the GPU default. The software load further down
  // tells them apart: it gives 0, so the old choice is not being kept.
  s = ld::sdl::LoadGraphicsSettings(false);
  EXPECT_FALSE(s.smooth);
  EXPECT_EQ(s.samples, 4);
  s = ld::sdl::LoadGraphicsSettings(true);
  EXPECT_FALSE(s.smooth);
  EXPECT_EQ(s.samples, 0);
  ld::prefs::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
