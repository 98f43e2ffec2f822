#pragma once
// Groups the frame's shapes into instanced draws: every shape drawn with the same unit mesh and
// texture is one draw call, whatever scene object it belongs to, with its placement, colour and
// curve as per-instance data. Opaque shapes are drawn nearest first (so hidden pixels fail the
// depth test before they are shaded), the groups ordered by their nearest shape; see-through
// shapes are drawn farthest first, and only neighbours in that order share a draw, so blending
// stays correct.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ld::sdl {

// What the vertex shader reads per instance (attribute locations 3 to 10).
struct Instance {
  glm::vec4 row0, row1, row2;  // rows of the model matrix's upper 3x4 (the last row is 0 0 0 1)
  glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
  glm::vec4 color;
  glm::vec4 curveEmission;  // the track curve's x and y, the emission, unused
};

Instance MakeInstance(const glm::mat4& model, const glm::vec4& color, float emission,
                      const glm::vec4& curve);

class InstanceBatcher {
 public:
  // mesh: an index into the renderer's meshes; texture: a GL texture name, 0 for none.
  // faces: which faces are drawn (closed shapes seen from outside skip their far sides).
  enum Faces : std::uint8_t { kBoth = 0, kFrontCw = 1, kFrontCcw = 2 };
  struct Key {
    int mesh = 0;
    std::uint32_t texture = 0;
    std::uint8_t faces = kBoth;
    bool operator==(const Key&) const = default;
  };
  struct Batch {
    Key key;
    int first = 0;  // into instances()
    int count = 0;
  };

  void Clear();
  void AddOpaque(Key key, float depth, const Instance& instance);
  void AddTransparent(Key key, float depth, const Instance& instance);
  // Sorts and groups what was added; afterwards instances() holds the opaque batches' instances,
  // then the transparent ones, in drawing order.
  void Build();
  const std::vector<Instance>& instances() const { return instances_; }
  const std::vector<Batch>& opaque() const { return opaqueBatches_; }
  const std::vector<Batch>& transparent() const { return transparentBatches_; }

 private:
  struct Item {
    Key key;
    float depth;
    int instance;  // into added_
  };
  std::vector<Instance> added_;
  std::vector<Item> opaqueItems_, transparentItems_;
  std::vector<Instance> instances_;
  std::vector<Batch> opaqueBatches_, transparentBatches_;
  struct Group {
    Key key;
    float nearest;
    int begin, end;  // into opaqueItems_
  };
  std::vector<Group> groups_;
};

}  // namespace ld::sdl
