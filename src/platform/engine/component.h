#pragma once
// Components: the behaviour attached to scene objects, with the callbacks the engine calls and
// calls by name (delayed, repeating, from buttons and from the host).
//
// Lifecycle of a component:
//   Awake      once, when its scene object is first active after it was built (a scene builder
//              or an object template builds the whole subtree first, then Awake runs over it in
//              creation order). An object built inactive is awakened when it is first activated.
//   OnEnable   on every activation (after Awake), while the component is enabled.
//   Start      once, before the component's first frame tick (or physics tick). Objects
//              created while the start phase runs are started in that same phase.
//   Update / LateUpdate / FixedUpdate   only for components that override them.
//   OnTriggerEnter  once per begin of an overlap between one of its object's colliders and another.
//   OnMouseDown  a pointer press on one of its object's colliders (interface stage).
//   OnDisable  on deactivation; OnDestroy when destroyed (end of frame, or scene unload).
//   OnApplicationFocus / OnApplicationPause  when the app loses or regains the focus, goes to or
//              comes from the background (app_events.h): at the start of the next frame, after a
//              pending scene load, to the awake, enabled components of active objects.
// Once Destroy is called on its object, a component gets no more Start, ticks, delayed or
// repeating calls or routine resumes, though it stays readable (and its Refs full) until the end of
// that frame.
#include <span>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace ld::engine {

class GameObject;
class Transform;
class Collider;
class Component;

// Calls by name: each class lists the methods that may be called by name in one table.
using NamedMethodFn = void (*)(Component&);
struct NamedMethod {
  std::string_view name;
  NamedMethodFn fn;
};

namespace detail {
template <class T>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)()> {
  using type = C;
};
}  // namespace detail

template <auto Method>
void CallMember(Component& component) {
  using C = typename detail::MemberClass<decltype(Method)>::type;
  (static_cast<C&>(component).*Method)();
}

// One entry of a class's table: LD_NAMED(GameManager, GameOver) -> {"GameOver", ...}.
// (Kept by hand: the formatter takes the stringized name for a preprocessor line.)
// clang-format off
#define LD_NAMED(Class, Method) \
  ::ld::engine::NamedMethod { #Method, &::ld::engine::CallMember<&Class::Method> }
// clang-format on

// Declares the table inside a component class:
//   LD_NAMED_METHODS(LD_NAMED(GameManager, GameOver), LD_NAMED(GameManager, Restart))
// A derived class's table should repeat its base's entries that must stay callable.
#define LD_NAMED_METHODS(...)                                                \
  std::span<const ::ld::engine::NamedMethod> NamedMethods() const override { \
    static constexpr ::ld::engine::NamedMethod kTable[] = {__VA_ARGS__};     \
    return kTable;                                                           \
  }

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // --- callbacks -------------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions tell the engine that the class has no tick, so it stops ticking it.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // A press of the primary pointer on one of its object's colliders (the nearest one met by the
  // ray from the main camera through the pointer), when no interface element covers that point.
  virtual void OnMouseDown() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*inBackground*/) {}

  // --- calls by name ---------------------------------------------------------------------------
  virtual std::span<const NamedMethod> NamedMethods() const { return {}; }
  const NamedMethod* FindNamedMethod(std::string_view name) const;
  // Calls at once; an unknown name is logged and false returned.
  bool CallByName(std::string_view name);
  // Delayed and repeating calls run on scaled time and keep firing while the object is inactive.
  // Each is cancelled when the component is destroyed. An unknown name is logged, nothing
  // scheduled.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float firstDelay, float period);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // every pending call of this component
  bool IsInvoking(std::string_view name) const;

  // --- timed routines --------------------------------------------------------------------------
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  unsigned tickMask_ = 7;  // bit 0 Update, bit 1 LateUpdate, bit 2 FixedUpdate
};

}  // namespace ld::engine

// Component::GetComponent is defined in game_object.h, after GameObject is complete.
#include "platform/engine/game_object.h"
