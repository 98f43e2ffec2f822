// The audio device opened on a thread: what plays before it is open is heard once it is, at the
// source's volume and mute; what stopped, was destroyed or was a one-shot meanwhile is not; and a
// machine without a device says so once and stays silent.
#include "platform/sdl/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using ld::engine::AudioClip;
using ld::engine::AudioSource;

// Writes down every call as "Play A music loop", "Volume A 0.5" and so on.
class RecordingBackend final : public ld::engine::AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  void Play(AudioSource& s, const AudioClip& c, bool loop) override {
    calls_.push_back("Play " + s.gameObject().name + " " + c.name + (loop ? " loop" : ""));
  }
  void PlayOneShot(AudioSource& s, const AudioClip& c) override {
    calls_.push_back("OneShot " + s.gameObject().name + " " + c.name);
  }
  void Stop(AudioSource& s) override { calls_.push_back("Stop " + s.gameObject().name); }
  void SetMute(AudioSource& s, bool m) override {
    calls_.push_back("Mute " + s.gameObject().name + (m ? " on" : " off"));
  }
  void SetVolume(AudioSource& s, float v) override {
    calls_.push_back("Volume " + s.gameObject().name + " " + std::to_string(v).substr(0, 4));
  }
  void SourceDestroyed(AudioSource& s) override {
    calls_.push_back("Destroyed " + s.gameObject().name);
  }

 private:
  std::vector<std::string>& calls_;
};

std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(clip->sampleRate * seconds), 0);
  return clip;
}

class DeferredAudioTest : public ::testing::Test {
 protected:
  AudioSource& Source(const char* name, const std::shared_ptr<AudioClip>& clip, bool loop) {
    auto& source = engine.CreateObject(name).AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }
  // A backend whose device opens when `open` is set: a recording one, or none.
  std::unique_ptr<ld::sdl::DeferredAudioBackend> Deferred(bool withDevice) {
    auto opened = open.get_future().share();
    auto backend = std::make_unique<ld::sdl::DeferredAudioBackend>(
        [this, opened,
         withDevice](std::string& problem) -> std::unique_ptr<ld::engine::AudioBackend> {
          opened.wait();
          if (!withDevice) {
            problem = "no audio device (test); playing silently";
            return nullptr;
          }
          return std::make_unique<RecordingBackend>(calls);
        });
    backend->Start();
    return backend;
  }

  ld::engine::Engine engine;
  std::promise<void> open;
  std::vector<std::string> calls;
  std::shared_ptr<AudioClip> music = Clip("music", 30.0f);
  std::shared_ptr<AudioClip> jingle = Clip("jingle", 5.0f);
  std::shared_ptr<AudioClip> tap = Clip("tap", 0.1f);
};

TEST_F(DeferredAudioTest, WhatStillPlaysIsHandedToTheDeviceOnceItIsOpen) {
  auto audio = Deferred(true);
  engine.SetAudioBackend(audio.get());
  AudioSource& menuMusic = Source("Music", music, true);
  AudioSource& intro = Source("Intro", jingle, false);
  AudioSource& stopped = Source("Stopped", music, true);
  AudioSource& gone = Source("Gone", music, true);
  menuMusic.Play();
  menuMusic.SetVolume(0.5f);
  menuMusic.SetMute(true);
  intro.Play();
  intro.PlayOneShot(tap);  // too late to hear once the device is there
  stopped.Play();
  stopped.Stop();
  gone.Play();
  gone.OnDestroy();
  EXPECT_FALSE(audio->Poll()) << "the device is not open yet";

  open.set_value();
  audio->Wait();
  EXPECT_TRUE(audio->Poll());
  const std::vector<std::string> handedOver = {"Play Music music loop", "Volume Music 0.50",
                                               "Mute Music on",         "Play Intro jingle",
                                               "Volume Intro 1.00",     "Mute Intro off"};
  std::vector<std::string> sorted = calls;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = handedOver;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);

  calls.clear();
  intro.PlayOneShot(tap);
  menuMusic.Stop();
  EXPECT_EQ(calls, (std::vector<std::string>{"OneShot Intro tap", "Stop Music"}))
      << "once open, every call goes straight to the device";
  engine.SetAudioBackend(nullptr);
}

TEST_F(DeferredAudioTest, NoDeviceIsToldOnceAndStaysSilent) {
  ld::engine::LogCapture log;
  auto audio = Deferred(false);
  engine.SetAudioBackend(audio.get());
  AudioSource& menuMusic = Source("Music", music, true);
  menuMusic.Play();
  open.set_value();
  audio->Wait();
  EXPECT_EQ(audio->device(), nullptr);
  menuMusic.Play();
  menuMusic.PlayOneShot(tap);
  menuMusic.SetVolume(0.2f);
  menuMusic.Stop();
  EXPECT_TRUE(audio->Poll());
  EXPECT_EQ(log.Count("no audio device (test)"), 1);
  engine.SetAudioBackend(nullptr);
}

TEST_F(DeferredAudioTest, ClosingBeforeTheDeviceOpensWaitsForTheOpener) {
  auto audio = Deferred(true);
  engine.SetAudioBackend(audio.get());
  Source("Music", music, true).Play();
  open.set_value();
  engine.SetAudioBackend(nullptr);
  audio.reset();  // joins the opener and closes what it opened, never having handed it over
  EXPECT_TRUE(calls.empty());
}

}  // namespace
