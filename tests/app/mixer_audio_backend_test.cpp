// The SDL_mixer backend on SDL's dummy audio driver: one channel per source, play restarts,
// one-shots layer on their own channels, and mute silences without stopping.
#include "platform/sdl/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/engine/engine.h"

namespace {

using ld::engine::AudioClip;
using ld::engine::AudioSource;

std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(clip->sampleRate * seconds), 1000);
  return clip;
}

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = ld::sdl::MixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no dummy audio driver";
    auto& a = engine.CreateObject("A");
    auto& b = engine.CreateObject("B");
    sourceA = &a.AddComponent<AudioSource>();
    sourceB = &b.AddComponent<AudioSource>();
  }
  void TearDown() override {
    if (backend) {
      backend->SourceDestroyed(*sourceA);
      backend->SourceDestroyed(*sourceB);
    }
    backend.reset();
  }
  int PlayingChannels() const { return Mix_Playing(-1); }

  ld::engine::Engine engine;
  std::unique_ptr<ld::sdl::MixerAudioBackend> backend;
  AudioSource* sourceA = nullptr;
  AudioSource* sourceB = nullptr;
  std::shared_ptr<AudioClip> music = Tone("music", 5.0f);
  std::shared_ptr<AudioClip> blip = Tone("blip", 1.0f);
};

TEST_F(MixerBackendTest, PlayRestartsOnTheSourcesOwnChannel) {
  backend->Play(*sourceA, *music, true);
  backend->Play(*sourceA, *music, true);
  EXPECT_EQ(PlayingChannels(), 1) << "a second Play restarts, it does not layer";
  backend->Play(*sourceB, *music, false);
  EXPECT_EQ(PlayingChannels(), 2);
  backend->Stop(*sourceA);
  EXPECT_EQ(PlayingChannels(), 1);
}

TEST_F(MixerBackendTest, OneShotsLayerOverTheMainClipAndStopWithTheSource) {
  backend->Play(*sourceA, *music, true);
  backend->PlayOneShot(*sourceA, *blip);
  backend->PlayOneShot(*sourceA, *blip);
  EXPECT_EQ(PlayingChannels(), 3);
  backend->Stop(*sourceA);
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(MixerBackendTest, MuteSilencesButKeepsPlaying) {
  backend->Play(*sourceA, *music, true);
  backend->PlayOneShot(*sourceA, *blip);
  backend->SetMute(*sourceA, true);
  EXPECT_EQ(PlayingChannels(), 2);
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) {
      EXPECT_EQ(Mix_Volume(c, -1), 0) << "channel " << c;
    }
  backend->SetMute(*sourceA, false);
  backend->SetVolume(*sourceA, 0.5f);
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) {
      EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME / 2) << "channel " << c;
    }
}

TEST_F(MixerBackendTest, EmptyClipPlaysNothingAndDestroyedSourceFreesItsChannel) {
  AudioClip empty;
  empty.name = "empty";
  backend->Play(*sourceA, empty, false);
  EXPECT_EQ(PlayingChannels(), 0);
  backend->Play(*sourceA, *music, true);
  backend->SourceDestroyed(*sourceA);
  EXPECT_EQ(PlayingChannels(), 0);
  backend->Play(*sourceB, *music, true);
  EXPECT_EQ(Mix_AllocateChannels(-1), 1) << "the freed channel is reused";
}

}  // namespace
