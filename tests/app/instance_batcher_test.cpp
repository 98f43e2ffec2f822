// Shapes grouped into instanced draws: one draw per mesh, texture and facing, nearest first for
// opaque shapes; see-through ones farthest first with only neighbours merged.
#include "platform/sdl/instance_batcher.h"

#include <gtest/gtest.h>

namespace {

using ld::sdl::Instance;
using ld::sdl::InstanceBatcher;

// An instance that carries its id in the colour, so the drawing order can be read back.
Instance Tagged(int id) {
  Instance instance{};
  instance.color = glm::vec4(static_cast<float>(id));
  return instance;
}

std::vector<int> Order(const InstanceBatcher& batcher, const InstanceBatcher::Batch& batch) {
  std::vector<int> ids;
  for (int i = batch.first; i < batch.first + batch.count; ++i)
    ids.push_back(static_cast<int>(batcher.instances()[static_cast<std::size_t>(i)].color.x));
  return ids;
}

TEST(InstanceBatcher, OpaqueShapesShareADrawPerKeyNearestFirst) {
  InstanceBatcher batcher;
  const InstanceBatcher::Key box{0, 0}, coin{8, 0}, textured{0, 7},
      mirroredBox{0, 0, InstanceBatcher::kFrontCcw};
  batcher.AddOpaque(box, 30.0f, Tagged(1));
  batcher.AddOpaque(coin, 5.0f, Tagged(2));
  batcher.AddOpaque(box, 10.0f, Tagged(3));
  batcher.AddOpaque(textured, 50.0f, Tagged(4));
  batcher.AddOpaque(box, 20.0f, Tagged(5));
  batcher.AddOpaque(mirroredBox, 1.0f, Tagged(6));
  batcher.Build();
  ASSERT_EQ(batcher.opaque().size(), 4u);
  // Groups in the order of their nearest shape.
  EXPECT_EQ(batcher.opaque()[0].key, mirroredBox);
  EXPECT_EQ(batcher.opaque()[1].key, coin);
  EXPECT_EQ(batcher.opaque()[2].key, box);
  EXPECT_EQ(Order(batcher, batcher.opaque()[2]), (std::vector<int>{3, 5, 1}));
  EXPECT_EQ(batcher.opaque()[3].key, textured);
  EXPECT_TRUE(batcher.transparent().empty());
}

TEST(InstanceBatcher, SeeThroughShapesFarthestFirstMergingNeighboursOnly) {
  InstanceBatcher batcher;
  const InstanceBatcher::Key glass{0, 0}, smoke{8, 3};
  batcher.AddTransparent(glass, 10.0f, Tagged(1));
  batcher.AddTransparent(glass, 40.0f, Tagged(2));
  batcher.AddTransparent(smoke, 20.0f, Tagged(3));
  batcher.AddTransparent(glass, 30.0f, Tagged(4));
  batcher.AddOpaque(glass, 1.0f, Tagged(5));
  batcher.Build();
  // 40 and 30 are neighbours in depth order and share a draw; 10 comes after the smoke at 20.
  ASSERT_EQ(batcher.transparent().size(), 3u);
  EXPECT_EQ(Order(batcher, batcher.transparent()[0]), (std::vector<int>{2, 4}));
  EXPECT_EQ(Order(batcher, batcher.transparent()[1]), (std::vector<int>{3}));
  EXPECT_EQ(Order(batcher, batcher.transparent()[2]), (std::vector<int>{1}));
  // The opaque instances come first in the buffer.
  EXPECT_EQ(batcher.opaque()[0].first, 0);
  EXPECT_EQ(batcher.transparent()[0].first, 1);

  batcher.Clear();
  batcher.Build();
  EXPECT_TRUE(batcher.opaque().empty() && batcher.transparent().empty());
  EXPECT_TRUE(batcher.instances().empty());
}

TEST(InstanceBatcher, InstancesCarryTheModelRowsAndTheNormalMatrix) {
  glm::mat4 model(1.0f);
  model[0][0] = 2.0f;                // stretched along x
  model[3] = glm::vec4(1, 2, 3, 1);  // and moved
  const Instance i = ld::sdl::MakeInstance(model, glm::vec4(1), 0.5f, glm::vec4(0.1f, 0.2f, 0, 0));
  EXPECT_EQ(i.row0, glm::vec4(2, 0, 0, 1));
  EXPECT_EQ(i.row1, glm::vec4(0, 1, 0, 2));
  EXPECT_EQ(i.row2, glm::vec4(0, 0, 1, 3));
  // Normals of a stretched shape lean the other way: the inverse transpose.
  EXPECT_FLOAT_EQ(i.normal0.x, 0.5f);
  EXPECT_EQ(i.curveEmission, glm::vec4(0.1f, 0.2f, 0.5f, 0.0f));
}

}  // namespace
