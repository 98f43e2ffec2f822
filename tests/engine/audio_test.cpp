// Sound sources: play restarts, plays end by clip length unless looping, muting keeps the clip
// playing, one-shots layer over the main clip, and what the front end's backend is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

// Builds silent clips whose length follows from their sample count: 0.5 s at 44100 samples a
// second gives 22050 zeros. The tests play them on a source, step the engine to let time pass, and
// compare the source's own state with the calls the recording backend received. Source and backend
// are checked separately because a clip ends by engine time, with no real sound device involved.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(seconds * 44100.0f), 0);
  return clip;
}

class RecordingBackend : public AudioBackend {
 public:
  std::vector<std::string> calls;
  void Play(AudioSource&, const AudioClip& clip, bool loop) override {
    calls.push_back("Play " + clip.name + (loop ? " loop" : ""));
  }
  void PlayOneShot(AudioSource&, const AudioClip& clip) override {
    calls.push_back("OneShot " + clip.name);
  }
  void Stop(AudioSource&) override { calls.push_back("Stop"); }
  void SetMute(AudioSource&, bool mute) override { calls.push_back(mute ? "Mute" : "Unmute"); }
  // Volume changes are not recorded, so they cannot disturb the tests that compare the call list.
  void SetVolume(AudioSource&, float) override {}
  void SourceDestroyed(AudioSource&) override { calls.push_back("Destroyed"); }
};

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    // Attached before the source exists, so the backend hears of everything the source does.
    engine_.SetAudioBackend(&backend_);
    object_ = &engine_.CreateObject("music");
    source_ = &object_->AddComponent<AudioSource>();
    source_->clip = Tone("jump", 0.5f);
    engine_.Step(0.02f);
  }
  // Detached before the engine goes, so destroying the remaining sources no longer reaches the
  // backend.
  void TearDown() override { engine_.SetAudioBackend(nullptr); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count; without it a quotient just under 8 for 0.4 s
    // would be cut to 7.
    for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i) engine_.Step(0.05f);
  }

  RecordingBackend backend_;
  Engine engine_;
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(Sound, PlayEndsWithTheClipUnlessItLoops) {
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  Run(0.4f);
  EXPECT_TRUE(source_->isPlaying());
  // Brings the total to 0.6 s, past the 0.5 s clip.
  Run(0.2f);
  EXPECT_FALSE(source_->isPlaying());

  source_->loop = true;
  source_->Play();
  Run(2.0f);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  // Counts the two calls to Play; looping round for 2 s, four clip lengths, adds nothing.
  EXPECT_EQ(source_->playCount(), 2);
}

TEST_F(Sound, PlayRestartsTheClip) {
  source_->Play();
  Run(0.4f);
  source_->Play();
  // 0.8 s have passed since the first start, so without a restart the clip would have ended.
  Run(0.4f);
  EXPECT_TRUE(source_->isPlaying());  // 0.4 s into the second start of a 0.5 s clip
}

TEST_F(Sound, MuteKeepsThePlayingState) {
  source_->loop = true;
  source_->Play();
  source_->SetMute(true);
  EXPECT_TRUE(source_->mute());
  EXPECT_TRUE(source_->isPlaying());
  Run(1.0f);
  EXPECT_TRUE(source_->isPlaying());
  source_->SetMute(false);
  EXPECT_TRUE(source_->isPlaying());

  // A muted source started again stays muted at the backend.
  source_->SetMute(true);
  backend_.calls.clear();
  source_->Play();
  ASSERT_FALSE(backend_.calls.empty());
  EXPECT_EQ(backend_.calls.front(), "Play jump loop");
  // Mute has to follow Play, since the newly started sound would otherwise be heard although the
  // source is muted.
  EXPECT_EQ(backend_.calls.back(), "Mute");
}

TEST_F(Sound, OneShotLayersOverTheMainClip) {
  source_->PlayOneShot(Tone("coin", 0.1f));
  EXPECT_EQ(source_->oneShotCount(), 1);
  EXPECT_FALSE(source_->isPlaying());  // the main clip was never started
  EXPECT_EQ(backend_.calls.back(), "OneShot coin");

  LogCapture log;
  source_->PlayOneShot(nullptr);
  // Covers the second way to have no clip: the source's own is gone, where the call above passed a
  // null one.
  source_->clip.reset();
  source_->Play();
  EXPECT_EQ(log.Count("no clip"), 2);  // both logged, neither fatal
  EXPECT_EQ(source_->oneShotCount(), 1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(Sound, PlayOnAwakeStartsAtSceneStartAndTheBackendHearsOfTheEnd) {
  GameObject& menu = engine_.CreateObject("menu music");
  AudioSource& music = menu.AddComponent<AudioSource>();
  // The fields are set before the next frame, because that is when playOnAwake is acted on.
  music.clip = Tone("theme", 1.0f);
  music.loop = true;
  music.playOnAwake = true;
  engine_.Step(0.02f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.playCount(), 1);

  backend_.calls.clear();
  engine_.Destroy(menu);
  engine_.Step(0.02f);
  // Destroying a playing source sends this one call, with no separate Stop before it.
  EXPECT_EQ(backend_.calls, std::vector<std::string>{"Destroyed"});
}

}  // namespace
}  // namespace ld::engine
