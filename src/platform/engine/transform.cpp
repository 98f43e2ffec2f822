/*
 * Holds an object's placement relative to its parent and works out world values by walking up the
 * parent chain. The world setters go the other way, turning a world value into the local one that
 * yields it under the present parent. SetParent uses both: it reads the world values, relinks the
 * tree, then writes them back. The searches walk down the same child lists.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in a float, which must
  // read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// An axis whose divisor is nearly 0 keeps its value instead of turning infinite: 6 over 2 gives 3,
// 6 over 0 stays 6.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) r[i] = std::abs(b[i]) > 1e-12f ? a[i] / b[i] : a[i];
  return r;
}

}  // namespace

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Call only with a parent set: parent_ is followed untested.
glm::vec3 Transform::WorldPositionThroughParent() const {
  return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  localPosition = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::SetRotation(const glm::quat& world) {
  // World is parent times local, so the parent's inverse goes on the left; normalizing removes
  // rounding drift.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Euler angles in the order Z, then X, then Y (q = Ry * Rx * Rz), the convention scene data is
// written in.
glm::vec3 Transform::localEulerAngles() const {
  const glm::mat3 m = glm::mat3_cast(localRotation);  // m[col][row]
  // This element is -sin(x): at x = -30 it is 0.5, and the result wraps to 330.
  const float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about a quarter degree of straight up or down, y and z turn about the same axis, so z
    // is set to 0 and y takes the whole turn.
    x = m12 < 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  localRotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starting at newParent itself also catches parenting to self; a cycle would make the walks up
  // the chain endless.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      LogError("Transform", "cannot parent '" + owner_->name + "' under itself or its descendant");
      return;
    }
  }
  // World values and activity must be read before relinking, since they depend on the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  owner_->HierarchyActivityChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    LogError("Transform", "child index out of range on '" + owner_->name + "'");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

// Matches direct children one path part at a time and takes the first of that name without
// backtracking: if only the second "A" holds a "B", "A/B" gives null.
Transform* Transform::Find(std::string_view nameOrPath) const {
  const Transform* at = this;
  while (true) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view part = nameOrPath.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->owner_->name == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    if (slash == std::string_view::npos) return const_cast<Transform*>(next);
    at = next;
    nameOrPath.remove_prefix(slash + 1);
  }
}

// Depth first: a child's whole subtree is searched before its next sibling, and this transform
// itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_->name == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace ld::engine
