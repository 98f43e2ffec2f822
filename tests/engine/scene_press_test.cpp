// Presses on 3D objects: the main camera's ray through the pointer, the nearest collider it meets,
// and the interface in front of the scene taking the press first.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace ld::engine {
namespace {

using testing::kFrame;
using testing::Trace;

class PressRecorder : public Component {
 public:
  PressRecorder(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}
  void OnMouseDown() override { trace_->Add(label_ + ".OnMouseDown"); }

 private:
  Trace* trace_;
  std::string label_;
};

class ScenePress : public ::testing::Test {
 protected:
  ScenePress() {
    GameObject& camera = engine_.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();  // at the origin, looking along +z
    engine_.Step(kFrame);
  }
  // A 2 x 2 x 2 box at `at` that records its presses.
  GameObject& Box(const char* label, glm::vec3 at, bool trigger = false) {
    GameObject& box = engine_.CreateObject(label);
    box.transform().localPosition = at;
    box.AddComponent<Collider>().size = glm::vec3(2.0f);
    box.GetComponent<Collider>()->isTrigger = trigger;
    box.AddComponent<PressRecorder>(trace_, label);
    return box;
  }
  void PressAt(glm::vec2 at) {
    engine_.input().PressPrimary(at);
    engine_.Step(kFrame);
    engine_.input().ReleasePrimary(at);
    engine_.Step(kFrame);
  }
  glm::vec2 Centre() const { return glm::vec2(engine_.screenSize()) * 0.5f; }

  Trace trace_;
  Engine engine_;
};

TEST_F(ScenePress, APressOnAColliderReachesItsObjectOnlyTheNearestOne) {
  Box("far", {0, 0, 20});
  Box("near", {0, 0, 10}, true);  // triggers take presses too
  Box("aside", {6, 0, 10});
  PressAt(Centre());
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"near.OnMouseDown"});

  trace_.lines.clear();
  // The projection of (6, 0, 10): the ray through it meets the box beside the line of sight.
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 aside = camera->WorldToScreenPoint({6, 0, 10});
  PressAt({aside.x, aside.y});
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"aside.OnMouseDown"});

  trace_.lines.clear();
  PressAt({5, 5});  // a corner: nothing there
  EXPECT_TRUE(trace_.lines.empty());
}

TEST_F(ScenePress, AnInterfaceElementInFrontTakesThePressAndInactiveObjectsGetNone) {
  GameObject& box = Box("box", {0, 0, 10});
  GameObject& canvas = engine_.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = engine_.CreateObject("Panel", &canvas.transform());
  panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {300, 300});
  panel.AddComponent<Image>();  // stops presses
  engine_.Step(kFrame);
  PressAt(Centre());
  EXPECT_TRUE(trace_.lines.empty()) << "the panel covers the box";

  panel.GetComponent<Image>()->raycastTarget = false;  // a picture that lets presses through
  PressAt(Centre());
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"box.OnMouseDown"});

  trace_.lines.clear();
  box.SetActive(false);
  PressAt(Centre());
  EXPECT_TRUE(trace_.lines.empty());
}

}  // namespace
}  // namespace ld::engine
