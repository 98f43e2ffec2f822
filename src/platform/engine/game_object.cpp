/*
 * Keeps an object's active flag and component list, and leaves the consequences to the engine's
 * Impl. A flag change reaches the components through ActivateSubtree or DeactivateSubtree, and a
 * new component is announced through Attached. The static lookups ask whichever engine
 * RunningEngine returns and find nothing when it returns null.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace ld::engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || dead_) return;
  // Read before the flag flips, so the two states can be compared. Under an inactive parent both
  // are false: the flag is recorded, but nothing is activated until the parent is.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
  // Before its build ends an object only records its flags; the end of the build acts on them.
  if (!built_ || destroyPending_) return;
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  Engine::Impl& m = engine_->impl();
  if (now)
    m.ActivateSubtree(*this);
  else
    m.DeactivateSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry are set before Attached, which may run the component's Awake at once. The
  // reference stays valid through the move because the component lives on the heap.
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_->impl().Attached(*this, c);
}

bool GameObject::SendMessage(std::string_view method) {
  bool any = false;
  // By index: a called method may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // size() is read again on each pass, so a component added by a called method is visited too.
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const NamedMethod* m = c->FindNamedMethod(method)) {
      m->fn(*c);
      any = true;
    }
  }
  if (!any)
    LogError("Calls",
             "SendMessage '" + std::string(method) + "' has no receiver on '" + name + "'");
  return any;
}

GameObject* GameObject::Find(std::string_view objectName) {
  Engine* e = RunningEngine("Engine", "GameObject::Find");
  return e ? e->Find(objectName) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view objectTag) {
  Engine* e = RunningEngine("Engine", "GameObject::FindWithTag");
  return e ? e->FindWithTag(objectTag) : nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view objectTag, std::vector<GameObject*>& out) {
  Engine* e = RunningEngine("Engine", "GameObject::FindGameObjectsWithTag");
  if (!e) return;
  // Appends to out without clearing it, so results of an earlier call stay in front.
  for (GameObject* object : e->objects())
    if (!object->destroyPending_ && object->tag == objectTag && object->activeInHierarchy())
      out.push_back(object);
}

}  // namespace ld::engine
