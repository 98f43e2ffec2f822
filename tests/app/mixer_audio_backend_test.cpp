// The mixing backend on SDL's dummy audio driver: one channel per source, play restarts,
// one-shots layer on their own channels, and mute silences without stopping.
#include "platform/sdl/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/engine/engine.h"

namespace {

using ld::engine::AudioClip;
using ld::engine::AudioSource;

std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // Each sample is the same nonzero value, since the tests using these clips count channels and
  // never look at the sound. The length follows from the clip's own default sample rate.
  clip->samples.assign(static_cast<size_t>(clip->sampleRate * seconds), 1000);
  return clip;
}

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its audio driver from the environment when audio is initialised, so this has to
    // come before Open. The final 1 replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = ld::sdl::MixerAudioBackend::Open();
    // The skip returns from SetUp with both sources still null. GoogleTest still runs TearDown
    // after it, which is why TearDown checks the backend first.
    if (!backend) GTEST_SKIP() << "no dummy audio driver";
    auto& a = engine.CreateObject("A");
    auto& b = engine.CreateObject("B");
    sourceA = &a.AddComponent<AudioSource>();
    sourceB = &b.AddComponent<AudioSource>();
  }
  void TearDown() override {
    if (backend) {
      // The backend hears of both sources while they still exist, and it is closed before the
      // engine member is destroyed.
      backend->SourceDestroyed(*sourceA);
      backend->SourceDestroyed(*sourceB);
    }
    backend.reset();
  }
  int PlayingChannels() const { return backend->PlayingChannels(); }

  ld::engine::Engine engine;
  std::unique_ptr<ld::sdl::MixerAudioBackend> backend;
  AudioSource* sourceA = nullptr;
  AudioSource* sourceB = nullptr;
  // The counts are read moments after Play, so these lengths keep unlooped clips and one-shots
  // from ending before they are counted.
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
  // One Stop ends the looping clip and both one-shots, taking the count from three to zero.
  backend->Stop(*sourceA);
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(MixerBackendTest, MuteSilencesButKeepsPlaying) {
  backend->Play(*sourceA, *music, true);
  backend->PlayOneShot(*sourceA, *blip);
  backend->SetMute(*sourceA, true);
  EXPECT_EQ(PlayingChannels(), 2);
  // This visits the backend's whole channel list, so it holds only while sourceA is the one source
  // that has played.
  for (int c = 0; c < backend->channels(); ++c) EXPECT_EQ(backend->ChannelVolume(c), 0) << c;
  backend->SetMute(*sourceA, false);
  backend->SetVolume(*sourceA, 0.5f);
  for (int c = 0; c < backend->channels(); ++c)
    EXPECT_EQ(backend->ChannelVolume(c), ld::sdl::MixerAudioBackend::kMaxVolume / 2) << c;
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
  // channels() counts the channels that exist, playing or not. Two sources have played in turn,
  // and a second channel here would mean the first was not given back.
  EXPECT_EQ(backend->channels(), 1) << "the freed channel is reused";
}

// Both speakers get the same sum of the playing channels, each at its volume, clamped to 16 bits.
TEST_F(MixerBackendTest, ChannelsAreSummedAtTheirVolumeIntoBothSpeakers) {
  const auto clip = [](const char* name, std::vector<std::int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples = std::move(samples);
    return c;
  };
  // Mixed into a buffer and read back as left channel values (the right must match).
  const auto mixed = [this](int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
    backend->MixInto(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << i;
      left.push_back(out[2 * i]);
    }
    return left;
  };
  // The expected values count samples from the start of each clip, so the device must not consume
  // any between the calls to mixed.
  backend->SetPaused(true);
  const auto hum = clip("hum", std::vector<std::int16_t>(4, 1000));
  const auto click = clip("click", {20000, 20000});
  backend->Play(*sourceA, *hum, true);
  backend->SetVolume(*sourceA, 0.5f);
  backend->PlayOneShot(*sourceA, *click);
  // The source's volume covers its one-shot too: 1000 and 20000 at half make 500 + 10000 = 10500.
  // The click ends after two frames, and the four-sample hum starts over at the fifth.
  EXPECT_EQ(mixed(6), (std::vector<int>{10500, 10500, 500, 500, 500, 500}))
      << "the loop wraps round, the one-shot ends";
  const auto loud = clip("loud", std::vector<std::int16_t>(8, 30000));
  backend->Play(*sourceB, *loud, false);
  backend->PlayOneShot(*sourceB, *loud);
  // At full volume the two loud clips and the hum reach 30000 + 30000 + 500 = 60500, which must
  // stop at 32767 and not wrap to a negative sample.
  EXPECT_EQ(mixed(2), (std::vector<int>{32767, 32767}));
  backend->Stop(*sourceB);

  // A muted clip runs on unheard: unmuted, it goes on from where it would be.
  const auto ramp = clip("ramp", {100, 200, 300, 400, 500, 600});
  backend->Stop(*sourceA);
  backend->Play(*sourceA, *ramp, false);
  backend->SetVolume(*sourceA, 1.0f);
  backend->SetMute(*sourceA, true);
  EXPECT_EQ(mixed(2), (std::vector<int>{0, 0}));
  backend->SetMute(*sourceA, false);
  // The two muted frames used up 100 and 200. Five more frames take the remaining four samples and
  // one frame of silence, after which the channel no longer counts as playing.
  EXPECT_EQ(mixed(5), (std::vector<int>{300, 400, 500, 600, 0}));
  EXPECT_EQ(PlayingChannels(), 0);
}

}  // namespace
