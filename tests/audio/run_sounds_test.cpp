// The run's sound sources, their synthesized clips, and the saved mute flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio/run_sounds.h"
#include "audio/sound_fx_manager.h"
#include "core/game_manager.h"
#include "platform/prefs/player_prefs.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

// Loads the whole run scene and inspects the sources held by SoundFxManager::instance, which each
// test reads after Load. The checks cover the clips themselves, the mute flag stored before
// loading, and the sounds set off by the end of a run or a button click. Synthesis is also called
// directly, without a scene, to compare two results.
TEST(RunSounds, EverySourceHasAnAudibleClipAndTheMusicStartsWithTheScene) {
  RunScene scene;
  scene.Load();
  const SoundFxManager& fx = *SoundFxManager::instance;
  for (engine::AudioSource* source : fx.sources()) {
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr) << source->gameObject().name;
    const auto& pcm = source->clip->samples;
    ASSERT_GT(pcm.size(), 1000u) << source->gameObject().name;
    // The comparison is by magnitude, so a deep negative sample can be the peak: of 3000 and -5000
    // it picks -5000, and the outer abs turns that into 5000.
    const int peak = std::abs(*std::max_element(
        pcm.begin(), pcm.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 4000) << source->gameObject().name;
    EXPECT_FALSE(source->mute());
  }
  EXPECT_TRUE(fx.gameMusic->loop);
  EXPECT_TRUE(fx.gameMusic->isPlaying());
  ASSERT_NE(fx._ButtonClickSound, nullptr);
}

TEST(RunSounds, SynthesisIsRepeatable) {
  const auto a = sounds::Synthesize(sounds::kCoin);
  const auto b = sounds::Synthesize(sounds::kCoin);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->samples, b->samples);
  EXPECT_EQ(sounds::Synthesize("no such sound"), nullptr);
}

TEST(RunSounds, MuteFlagSilencesAllSevenSourcesAtSceneStart) {
  RunScene scene;
  // Stored before Load, because the sources take their mute state at scene start; true means
  // muted.
  prefs::PlayerPrefsX::SetBool("Music", true);
  scene.Load();
  const SoundFxManager& fx = *SoundFxManager::instance;
  for (engine::AudioSource* source : fx.sources())
    EXPECT_TRUE(source->mute()) << source->gameObject().name;
  // Silent, not stopped: the end-of-run sounds still play, muted.
  scene.StartRun();
  scene.manager().GameIsOver();
  // Runs just past the one second after which the game-over menu sound starts.
  scene.Run(1.1f);
  EXPECT_EQ(fx.gameOverSound->playCount(), 1);
  EXPECT_EQ(fx.gameOverMenuSound->playCount(), 1);
  for (engine::AudioSource* source : fx.sources()) EXPECT_TRUE(source->mute());
}

TEST(RunSounds, ButtonClickLayersTheClickOnTheTapSource) {
  RunScene scene;
  scene.Load();
  SoundFxManager& fx = *SoundFxManager::instance;
  fx.ButtonClickSound();
  fx.ButtonClickSound();
  EXPECT_EQ(fx.buttonTapSound->oneShotCount(), 2);
}

}  // namespace
}  // namespace ld
