// Clips handed over once their threads have made them: the first frame never waits, and the music
// still starts once, muted or not as the menu left it.
#include <gtest/gtest.h>

#include "audio/clips_when_made.h"
#include "audio/run_sounds.h"
#include "platform/engine/engine.h"

namespace ld {
namespace {

TEST(ClipsWhenMade, MusicPlaysOnceAndTheClickArrivesWhetherMadeBeforeOrAfterTheScene) {
  for (const bool muted : {false, true}) {
    engine::Engine engine;
    engine::AudioSource* music = nullptr;
    ClipsWhenMade* clips = nullptr;
    std::shared_ptr<const engine::AudioClip> click;
    engine.RegisterScene("Menu", 0, [&] {
      auto& root = engine::CreateObject("Sound");
      music = &root.AddComponent<engine::AudioSource>();
      music->loop = true;
      music->playOnAwake = true;
      music->SetMute(muted);
      clips = &root.AddComponent<ClipsWhenMade>();
      clips->AddMusic(sounds::kMenuMusic, *music);
      clips->Add(sounds::kButtonClick,
                 [&click](std::shared_ptr<const engine::AudioClip> c) { click = std::move(c); });
    });
    engine.LoadScene("Menu");
    engine.Step(1.0f / 60.0f);
    sounds::RegisterAll(engine);  // waits for the threads: every clip is made from here on
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, sounds::kMenuMusic);
    EXPECT_EQ(music->playCount(), 1) << "muted " << muted;
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->mute(), muted);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name, sounds::kButtonClick);
    EXPECT_EQ(clips->waiting(), 0u);
  }
}

TEST(ClipsWhenMade, AnUnknownNameIsNeverHandedOver) {
  engine::Engine engine;
  sounds::RegisterAll(engine);
  auto& root = engine.CreateObject("Sound");
  auto& clips = root.AddComponent<ClipsWhenMade>();
  bool taken = false;
  clips.Add("no_such_clip", [&taken](std::shared_ptr<const engine::AudioClip>) { taken = true; });
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(taken);
  EXPECT_EQ(clips.waiting(), 1u);
}

}  // namespace
}  // namespace ld
