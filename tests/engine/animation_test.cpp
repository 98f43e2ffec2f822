// Clip players: play, loop, a non-looping clip's end, IsPlaying, and the bones posed from the
// playing clip by the engine's clip stage.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

// One bone swinging its x rotation from 0 to 80 degrees and lifting from y 0 to 1.
std::shared_ptr<AnimationClip> Swing(const char* name, bool loop, float length = 1.0f) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = loop;
  clip->length = length;
  BoneTrack track;
  track.bone = "arm";
  track.hasPosition = true;
  track.keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {length, {80, 0, 0}, {0, 1, 0}}};
  clip->tracks.push_back(track);
  return clip;
}

class Clips : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& model = engine_.CreateObject("model");
    GameObject& body = engine_.CreateObject("body", &model.transform());
    arm_ = &engine_.CreateObject("arm", &body.transform()).transform();  // found below the root
    animation_ = &model.AddComponent<Animation>();
    animation_->AddClip(Swing("Run", true));
    animation_->AddClip(Swing("Jump_d1", false));
    engine_.Step(0.0f);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i) engine_.Step(0.05f);
  }
  float armAngle() const { return arm_->localEulerAngles().x; }

  Engine engine_;
  Animation* animation_ = nullptr;
  Transform* arm_ = nullptr;
};

TEST_F(Clips, PlayingClipPosesTheBonesEachFrame) {
  EXPECT_TRUE(animation_->Play("Run"));
  EXPECT_TRUE(animation_->IsPlaying("Run"));
  EXPECT_FALSE(animation_->IsPlaying("Jump_d1"));
  Run(0.5f);
  EXPECT_NEAR(animation_->currentTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(armAngle(), 40.0f, 0.05f);
  EXPECT_NEAR(arm_->localPosition.y, 0.5f, 1e-4f);
}

TEST_F(Clips, CrossFadeBlendsFromTheHeldPoseIntoTheNewClip) {
  animation_->Play("Run");
  Run(0.5f);  // the arm holds 40 degrees, lifted 0.5
  animation_->crossFade = 0.2f;
  animation_->Play("Jump_d1");  // starts at 0 degrees, lifted 0
  EXPECT_NEAR(armAngle(), 40.0f, 0.05f) << "no snap on Play";
  Run(0.1f);  // halfway through the fade: halfway between the held 40 and the clip's 8
  EXPECT_NEAR(armAngle(), 24.0f, 0.5f);
  EXPECT_NEAR(arm_->localPosition.y, 0.3f, 1e-3f);
  Run(0.1f);  // the fade has run out: the clip alone
  EXPECT_NEAR(armAngle(), 16.0f, 0.05f);
  EXPECT_NEAR(arm_->localPosition.y, 0.2f, 1e-4f);
}

TEST_F(Clips, LoopingClipWrapsAndKeepsPlaying) {
  animation_->Play("Run");
  Run(1.25f);
  EXPECT_TRUE(animation_->IsPlaying("Run"));
  EXPECT_NEAR(animation_->currentTime(), 0.25f, 1e-3f);
  EXPECT_NEAR(arm_->localPosition.y, 0.25f, 1e-3f);
}

TEST_F(Clips, NonLoopingClipStopsAtItsEndHoldingTheLastPose) {
  animation_->Play("Jump_d1");
  Run(0.9f);
  EXPECT_TRUE(animation_->isPlaying());
  Run(0.3f);
  EXPECT_FALSE(animation_->isPlaying());
  EXPECT_FALSE(animation_->IsPlaying("Jump_d1"));
  EXPECT_EQ(animation_->currentClip(), "Jump_d1");
  EXPECT_NEAR(armAngle(), 80.0f, 0.05f);
  EXPECT_NEAR(arm_->localPosition.y, 1.0f, 1e-4f);
  Run(0.5f);
  EXPECT_NEAR(arm_->localPosition.y, 1.0f, 1e-4f);

  // Playing it again starts it over from its first pose.
  animation_->Play("Jump_d1");
  EXPECT_TRUE(animation_->IsPlaying("Jump_d1"));
  EXPECT_NEAR(arm_->localPosition.y, 0.0f, 1e-4f);
}

TEST_F(Clips, SwitchingClipsAndUnknownNames) {
  animation_->Play("Run");
  Run(0.3f);
  animation_->Play("Jump_d1");
  EXPECT_FLOAT_EQ(animation_->currentTime(), 0.0f);
  EXPECT_TRUE(animation_->IsPlaying("Jump_d1"));
  EXPECT_FALSE(animation_->IsPlaying("Run"));

  LogCapture log;
  EXPECT_FALSE(animation_->Play("Flying_d1"));
  EXPECT_TRUE(log.Contains("Flying_d1"));
  EXPECT_TRUE(animation_->IsPlaying("Jump_d1"));  // unchanged

  animation_->Stop();
  EXPECT_FALSE(animation_->isPlaying());
  const float held = arm_->localPosition.y;
  Run(0.3f);
  EXPECT_FLOAT_EQ(arm_->localPosition.y, held);
}

TEST_F(Clips, InactiveModelIsNotAdvanced) {
  animation_->Play("Run");
  animation_->gameObject().SetActive(false);
  Run(0.5f);
  animation_->gameObject().SetActive(true);
  EXPECT_NEAR(animation_->currentTime(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ld::engine
