#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// parent/children links. World values are computed on demand from the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace ld::engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // Roots answer inline: colliders ask for these several times a frame each.
  glm::vec3 position() const { return parent_ ? WorldPositionThroughParent() : localPosition; }
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
  }
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::mat4 localToWorldMatrix() const;
  glm::vec3 forward() const;  // world +z of this object
  glm::vec3 right() const;
  glm::vec3 up() const;
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;

  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays is true, the local one otherwise.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  std::span<Transform* const> children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'. Inactive children are found too.
  Transform* Find(std::string_view nameOrPath) const;
  // Depth-first search of all descendants by name.
  Transform* FindDeep(std::string_view name) const;
  Transform* root();
  int GetSiblingIndex() const;

 private:
  friend class GameObject;
  friend class Engine;
  glm::vec3 WorldPositionThroughParent() const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace ld::engine
