// What the renderer reads: the main camera and its visibility test, renderer visibility set by the
// engine each frame, screen points, material vectors and per-renderer copies, particle emitters
// of fixed capacity.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace ld::engine {
namespace {

Bounds BoxAt(glm::vec3 c, float half = 0.5f) {
  return {c - glm::vec3(half), c + glm::vec3(half)};
}

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = engine_.CreateObject("camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 5, -10};
    camera_ = &cam.AddComponent<Camera>();
    engine_.Step(0.02f);
  }
  Engine engine_{EngineConfig{.screenWidth = 720, .screenHeight = 1280}};
  Camera* camera_ = nullptr;
};

TEST_F(Render, MainCameraIsTheTaggedOne) {
  GameObject& other = engine_.CreateObject("first untagged");
  other.AddComponent<Camera>();
  engine_.Step(0.02f);
  EXPECT_EQ(Camera::main(), camera_);
  camera_->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), other.GetComponent<Camera>());
}

TEST_F(Render, VisibilityTest) {
  const struct {
    const char* what;
    Bounds box;
    bool visible;
  } cases[] = {
      {"ahead on the track", BoxAt({0, 0, 20}), true},
      {"behind the camera", BoxAt({0, 5, -20}), false},
      {"beyond the far clip", BoxAt({0, 0, 500}), false},
      {"far off to the side", BoxAt({80, 0, 10}), false},
      {"straddling the near plane", BoxAt({0, 5, -10}, 1.0f), true},
      {"a long platform mostly behind", {{-3, -1, -50}, {3, 0, 20}}, true},
      {"low and just ahead, under the view", {{-3, -1, -50}, {3, 0, -5}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(camera_->IsVisible(c.box), c.visible) << c.what;
}

TEST_F(Render, RendererVisibilityIsSetEachFrame) {
  GameObject& coin = engine_.CreateObject("coin");
  coin.transform().localPosition = {0, 1, 20};
  MeshRenderer& r = coin.AddComponent<MeshRenderer>();
  EXPECT_FALSE(r.isVisible());  // not tested yet
  engine_.Step(0.02f);
  EXPECT_TRUE(r.isVisible());

  coin.transform().localPosition = {0, 1, -40};  // passed
  engine_.Step(0.02f);
  EXPECT_FALSE(r.isVisible());

  coin.transform().localPosition = {0, 1, 20};
  r.SetEnabled(false);
  engine_.Step(0.02f);
  EXPECT_FALSE(r.isVisible());
}

// Parts of a model are tested in their parent's space: a turned or scaled parent must carry its
// parts into and out of the view as their world boxes would.
TEST_F(Render, PartsFollowTheirParentIntoAndOutOfView) {
  GameObject& model = engine_.CreateObject("train");
  GameObject& part = engine_.CreateObject("car", &model.transform());
  MeshRenderer& r = part.AddComponent<MeshRenderer>();
  const struct {
    const char* what;
    glm::vec3 partPosition, position, eulerDegrees, scale;
    bool visible;
  } cases[] = {
      {"in place", {0, 1, 20}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
      {"parent turned round: the part is behind",
       {0, 1, 20},
       {0, 0, 0},
       {0, 180, 0},
       {1, 1, 1},
       false},
      {"turned round, moved ahead", {0, 1, 20}, {0, 0, 60}, {0, 180, 0}, {1, 1, 1}, true},
      {"parent turned a quarter: off to the side",
       {0, 1, 20},
       {0, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       false},
      {"a quarter turn brings a part from the side",
       {-20, 1, 0},
       {0, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       true},
      {"the other quarter takes it behind", {-20, 1, 0}, {0, 0, 0}, {0, -90, 0}, {1, 1, 1}, false},
      {"scaled: carried beyond the far clip", {0, 1, 20}, {0, 0, 0}, {0, 0, 0}, {1, 1, 30}, false},
  };
  for (const auto& c : cases) {
    part.transform().localPosition = c.partPosition;
    model.transform().localPosition = c.position;
    model.transform().SetLocalEulerAngles(c.eulerDegrees);
    model.transform().localScale = c.scale;
    engine_.Step(0.02f);
    EXPECT_EQ(r.isVisible(), c.visible) << c.what;
    EXPECT_EQ(r.isVisible(), camera_->IsVisible(r.bounds())) << c.what;
  }
}

// A pooled model goes in and out of use: its parts are tested again each time it comes back, and
// destroying one leaves nothing behind that the next frame would read.
TEST_F(Render, PooledPartsAreTestedAgainWhenTheyComeBack) {
  GameObject& model = engine_.CreateObject("coin");
  model.transform().localPosition = {0, 1, 20};
  MeshRenderer& a = engine_.CreateObject("rim", &model.transform()).AddComponent<MeshRenderer>();
  MeshRenderer& b = engine_.CreateObject("face", &model.transform()).AddComponent<MeshRenderer>();
  engine_.Step(0.02f);
  ASSERT_TRUE(a.isVisible() && b.isVisible());
  model.SetActive(false);
  EXPECT_FALSE(a.isVisible() || b.isVisible());  // off at once
  engine_.Step(0.02f);
  EXPECT_FALSE(a.isVisible() || b.isVisible());
  model.SetActive(true);
  engine_.Step(0.02f);
  EXPECT_TRUE(a.isVisible() && b.isVisible());

  // One part destroyed, the other moved out of view: the survivor is still tested.
  engine_.Destroy(b.gameObject());
  engine_.Step(0.02f);
  model.transform().localPosition = {0, 1, -40};
  engine_.Step(0.02f);
  EXPECT_FALSE(a.isVisible());
}

TEST_F(Render, WorldToScreenPoint) {
  camera_->transform().localPosition = {0, 0, 0};
  const glm::vec3 ahead = camera_->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 360.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // +x shows on the right, +y above.
  EXPECT_GT(camera_->WorldToScreenPoint({2, 0, 10}).x, 360.0f);
  EXPECT_GT(camera_->WorldToScreenPoint({0, 2, 10}).y, 640.0f);
}

TEST_F(Render, MaterialVectorsAndPerRendererCopies) {
  auto shared = std::make_shared<Material>("track", glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(shared->HasVector("_QOffset"));
  EXPECT_EQ(shared->GetVector("_QOffset"), glm::vec4(0.0f));
  shared->SetVector("_QOffset", {1, 2, 0, 0});
  shared->SetVector("_QOffset", {3, 4, 0, 0});
  EXPECT_EQ(shared->GetVector("_QOffset"), glm::vec4(3, 4, 0, 0));

  MeshRenderer& a = engine_.CreateObject("a").AddComponent<MeshRenderer>();
  MeshRenderer& b = engine_.CreateObject("b").AddComponent<MeshRenderer>();
  a.sharedMaterial = b.sharedMaterial = shared;
  Material& own = a.material();
  own.color = {0, 1, 0, 1};
  EXPECT_EQ(&a.material(), &own);  // made once
  EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b.sharedMaterial->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(own.GetVector("_QOffset"), glm::vec4(3, 4, 0, 0));  // copied with the rest

  // A new shared material given later is copied afresh on next use.
  a.sharedMaterial = std::make_shared<Material>("gold", glm::vec4(1, 1, 0, 1));
  EXPECT_EQ(a.material().color, glm::vec4(1, 1, 0, 1));
}

TEST_F(Render, MeshBoundsFollowScaleAndRotation) {
  GameObject& train = engine_.CreateObject("train");
  train.transform().localPosition = {1, 2, 3};
  train.transform().localScale = {2, 4, 10};
  MeshRenderer& r = train.AddComponent<MeshRenderer>();
  EXPECT_EQ(r.bounds().min, glm::vec3(0, 0, -2));
  EXPECT_EQ(r.bounds().max, glm::vec3(2, 4, 8));
  train.transform().SetLocalEulerAngles({0, 90, 0});  // turned sideways: long along x
  EXPECT_NEAR(r.bounds().size().x, 10.0f, 1e-4f);
  EXPECT_NEAR(r.bounds().size().z, 2.0f, 1e-4f);
}

TEST_F(Render, ParticlesHaveAFixedCapacityAndDie) {
  GameObject& fx = engine_.CreateObject("sparkle");
  ParticleSystem& p = fx.AddComponent<ParticleSystem>();
  p.capacity = 16;
  p.rate = 1000.0f;
  p.lifetime = 0.2f;
  engine_.Step(0.0f);
  const Particle* storage = p.particles().data();
  p.Play();
  for (int i = 0; i < 5; ++i) engine_.Step(0.02f);
  EXPECT_EQ(p.liveCount(), 16);
  EXPECT_EQ(p.particles().data(), storage);  // no reallocation while running
  for (int i = 0; i < p.liveCount(); ++i) EXPECT_LE(p.particles()[i].age, 0.2f);

  p.Stop();
  for (int i = 0; i < 12; ++i) engine_.Step(0.02f);
  EXPECT_EQ(p.liveCount(), 0);
  p.Emit(100);
  EXPECT_EQ(p.liveCount(), 16);
}

}  // namespace
}  // namespace ld::engine
