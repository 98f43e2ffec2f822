// Placement: world and local values through parents, reparenting, Euler angles, finding by name.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

// Builds small object trees and checks how placement passes through them: local values combine
// with the parent's into world values, and setting a world value solves back for the local one.
// Reparenting is checked for placement, for refused cycles and for the enable and disable calls it
// causes. Vectors are compared within 1e-4, because rotations leave rounding errors that exact
// equality would trip over.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().localScale = glm::vec3(2);
  GameObject& child = engine.CreateObject("child", &parent.transform());
  child.transform().localPosition = {0, 0, 1};
  ExpectNear(child.transform().position(), {12, 0, 0});  // +z turned to +x, scaled by 2
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(child.transform().lossyScale(), glm::vec3(2));
  // Setting a world position undoes the parent's placement: less its position this is (0, 4, 0),
  // the turn about y leaves that alone, and halving for the scale gives (0, 2, 0).
  child.transform().SetPosition({10, 4, 0});
  ExpectNear(child.transform().localPosition, {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  a.transform().localPosition = {1, 2, 3};
  GameObject& b = engine.CreateObject("b");
  b.transform().localPosition = {5, 5, 5};
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().position(), {5, 5, 5});
  // The local position absorbs the parent's offset: 5 - 1, 5 - 2 and 5 - 3.
  ExpectNear(b.transform().localPosition, {4, 3, 2});
  // With false the local values are kept instead, so (4, 3, 2) now counts from the world origin
  // and the object moves.
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), {4, 3, 2});
  EXPECT_EQ(a.transform().childCount(), 0);

  LogCapture log;
  b.transform().SetParent(&a.transform());
  // b is already under a, so accepting this would make a its own ancestor and a walk up the
  // parents would never end.
  a.transform().SetParent(&b.transform());  // a cycle: refused
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("cannot parent"));
}

class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsSet) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  o.transform().SetLocalEulerAngles(GetParam());
  ExpectNear(o.transform().localEulerAngles(), GetParam());
}

// Angles are expected back in the form they were set, so 270 and 350 must not return as -90 and
// -10.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(0, 90, 0),
                                           glm::vec3(30, 45, 60), glm::vec3(0, 270, 0),
                                           glm::vec3(350, 10, 20)));

TEST(Transform, FindByNamePathAndDepth) {
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& a = engine.CreateObject("a", &root.transform());
  GameObject& b = engine.CreateObject("b", &a.transform());
  b.SetActive(false);
  EXPECT_EQ(root.transform().Find("a"), &a.transform());
  EXPECT_EQ(root.transform().Find("a/b"), &b.transform());  // inactive found too
  // Find matches a direct child for a plain name, and b is a grandchild; reaching it takes a path
  // or FindDeep.
  EXPECT_EQ(root.transform().Find("b"), nullptr);
  EXPECT_EQ(root.transform().Find("a/x"), nullptr);
  EXPECT_EQ(root.transform().FindDeep("b"), &b.transform());
  EXPECT_EQ(b.transform().root(), &root.transform());
  EXPECT_EQ(engine.Find("b"), nullptr);  // the engine's search sees active objects only
  LogCapture log;
  EXPECT_EQ(root.transform().GetChild(3), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesTheObject) {
  // Declared before the engine so that it is destroyed after it, since the recorder component is
  // handed this trace.
  testing::Trace trace;
  Engine engine;
  GameObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& o = engine.CreateObject("o");
  o.AddComponent<testing::Recorder>(trace, "o");
  engine.Step(0.02f);
  o.transform().SetParent(&hidden.transform());
  EXPECT_EQ(trace.Count("o.OnDisable"), 1);
  o.transform().SetParent(nullptr);
  // The first OnEnable came when the object started out active, the second from leaving the
  // inactive parent.
  EXPECT_EQ(trace.Count("o.OnEnable"), 2);
}

}  // namespace
}  // namespace ld::engine
