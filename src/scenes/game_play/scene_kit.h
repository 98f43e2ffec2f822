#pragma once
// Small builders shared by the run scene's files: painted shapes, materials by colour.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace ld::scenes::kit {

std::shared_ptr<engine::Material> Paint(const std::string& name, glm::vec4 color,
                                        float emission = 0.0f);
inline glm::vec4 Rgb(int hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
          static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
          alpha};
}

// A drawn unit shape under `parent`, placed and scaled locally.
engine::GameObject& Shape(std::string name, engine::Transform* parent, engine::MeshShape shape,
                          glm::vec3 position, glm::vec3 scale,
                          std::shared_ptr<engine::Material> material,
                          glm::vec3 eulerDegrees = glm::vec3(0.0f));
// An empty placement node (a bone, a group).
engine::GameObject& Node(std::string name, engine::Transform* parent, glm::vec3 position,
                         glm::vec3 eulerDegrees = glm::vec3(0.0f));

}  // namespace ld::scenes::kit
