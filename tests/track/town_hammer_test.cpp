// The town's hammer in the real run scene: the obstacles of the cell under it in the right lane
// are knocked out, those of the same row in the other lanes stand, and the barricade lying at its
// foot is scenery the runner never touches.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/engine/physics.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

bool IsObstacleVolume(const engine::GameObject& o) {
  for (std::string_view tag : {"Train", "SmallBarigade", "LargeBarigade", "Side Collider"})
    if (o.CompareTag(tag)) return true;
  return false;
}

// The obstacle volumes standing in a lane (x within half a lane) between two depths.
int ObstaclesIn(testing::RunScene& scene, float laneX, float zFrom, float zTo) {
  int n = 0;
  for (const engine::GameObject* o : scene.engine().objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || !IsObstacleVolume(*o)) continue;
    const engine::Collider* volume = o->GetComponent<engine::Collider>();
    if (!volume) continue;
    const engine::Bounds b = volume->bounds();
    const glm::vec3 middle = (b.min + b.max) * 0.5f;
    if (std::fabs(middle.x - laneX) < 1.5f && b.max.z > zFrom && b.min.z < zTo) ++n;
  }
  return n;
}

TEST(TownHammer, KnocksOutItsCellInTheRightLaneAndLeavesTheRestOfTheRow) {
  // Seeds whose first town carries a block with a barricade beside the hammer's row: "Split"
  // (B.B) and "Centre Ramp" (BTB); the grid's right-lane barricade is the one knocked out.
  for (const std::uint64_t seed : {12u, 14u}) {
    SCOPED_TRACE(seed);
    testing::RunScene scene(seed);
    scene.Load();
    scene.Run(0.5f);
    engine::Transform* town = scene.platform(3);
    ASSERT_NE(town, nullptr);
    engine::Transform* hammer = town->Find("Hammer");
    ASSERT_NE(hammer, nullptr);
    const float z = hammer->position().z;
    EXPECT_EQ(ObstaclesIn(scene, 3.0f, z - 9.5f, z + 9.5f), 0) << "its cell is cleared";
    EXPECT_GE(ObstaclesIn(scene, -3.0f, z - 9.5f, z + 9.5f), 1) << "the left lane's barricade";

    engine::Transform* knocked = town->Find("Knocked Barricade");
    ASSERT_NE(knocked, nullptr);
    EXPECT_EQ(knocked->gameObject().GetComponentInChildren<engine::Collider>(true), nullptr);
    EXPECT_GT(knocked->position().x, 4.5f) << "off the right lane";
  }
}

}  // namespace
}  // namespace ld
