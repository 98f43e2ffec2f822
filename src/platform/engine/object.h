#pragma once
// Base of scene objects and components, and the checked handle that reads as empty once its target
// is destroyed. Raw pointers are fine for references that live no longer than their scene (scene
// data wiring); anything that may outlive its target holds a Ref.
#include <memory>

namespace ld::engine {

class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *life_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the engine has destroyed the object (end of the frame of the Destroy call).
  bool alive() const { return *life_; }
  const std::shared_ptr<bool>& life() const { return life_; }

 private:
  std::shared_ptr<bool> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) life_ = target->life();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const {
    if (!ptr_) return nullptr;
    const auto life = life_.lock();
    return (life && *life) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<bool> life_;
};

}  // namespace ld::engine
