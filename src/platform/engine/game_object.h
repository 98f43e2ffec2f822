#pragma once
// Scene objects: name, tag, layer, own active flag, a transform and components. Created through the
// engine (CreateObject, Instantiate, scene builders) and owned by it; destroyed at the end of the
// frame of a Destroy call, or when their scene unloads unless kept across loads.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace ld::engine {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string objectName);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation awakens (first time), enables and schedules Start for the subtree's components;
  // deactivation disables them, stops their routines and ends their trigger overlaps.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component. On an object that is already awake and active, Awake and OnEnable run at
  // once; otherwise they run when the object is awakened.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object whose table lists it. Logs and
  // returns false when none does.
  bool SendMessage(std::string_view method);

  // An active object by name or tag in the current engine, or null.
  static GameObject* Find(std::string_view objectName);
  static GameObject* FindWithTag(std::string_view objectTag);
  static void FindGameObjectsWithTag(std::string_view objectTag, std::vector<GameObject*>& out);

  bool keptAcrossLoads() const { return keep_; }
  bool destroyed() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // After a parent change: runs activation or deactivation if activeInHierarchy changed.
  void HierarchyActivityChanged(bool wasActive);

  Engine* engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool awoken_ = false;  // Awake has run over this object's components
  bool built_ = false;   // its builder has finished (Awake may run)
  bool keep_ = false;    // survives scene loads
  bool destroyPending_ = false;
  bool dead_ = false;  // torn down (OnDestroy ran); freed at the end of the destruction stage
};

template <class T>
T* Component::GetComponent() const {
  return gameObject().template GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  for (Transform* child : transform_.children())
    child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace ld::engine
