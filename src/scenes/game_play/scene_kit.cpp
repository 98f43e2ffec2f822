/*
 * Builds scene objects in layers: Shape gets a placed object from Node, then adds scale and a
 * renderer carrying a material, usually one made by Paint.
 */
#include "scenes/game_play/scene_kit.h"

#include <utility>

namespace ld::scenes::kit {

// Each call makes a new material, even for a name already used, so parts share one only when the
// caller passes the same pointer on.
std::shared_ptr<engine::Material> Paint(const std::string& name, glm::vec4 color, float emission) {
  auto material = std::make_shared<engine::Material>(name, color);
  material->emission = emission;
  return material;
}

engine::GameObject& Node(std::string name, engine::Transform* parent, glm::vec3 position,
                         glm::vec3 eulerDegrees) {
  engine::GameObject& node = engine::CreateObject(std::move(name), parent);
  node.transform().localPosition = position;
  // A zero rotation is skipped, leaving the object turned as CreateObject made it.
  if (eulerDegrees != glm::vec3(0.0f)) node.transform().SetLocalEulerAngles(eulerDegrees);
  return node;
}

engine::GameObject& Shape(std::string name, engine::Transform* parent, engine::MeshShape shape,
                          glm::vec3 position, glm::vec3 scale,
                          std::shared_ptr<engine::Material> material, glm::vec3 eulerDegrees) {
  engine::GameObject& object = Node(std::move(name), parent, position, eulerDegrees);
  object.transform().localScale = scale;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.shape = shape;
  renderer.sharedMaterial = std::move(material);
  return object;
}

}  // namespace ld::scenes::kit
