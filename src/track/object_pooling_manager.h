/*
 * Publishes one component as the class-wide way to the pools. The latest to wake becomes the
 * instance, and OnDestroy clears the pointer only if it is still its own, so a manager destroyed
 * after its successor woke leaves the successor in place.
 */
#pragma once
// The run scene's six pools, reached through `instance`.
#include "platform/engine/component.h"
#include "track/object_pooling.h"

namespace ld {

class ObjectPoolingManager : public engine::Component {
 public:
  static inline ObjectPoolingManager* instance = nullptr;

  ObjectPooling* coinPool = nullptr;
  ObjectPooling* redTrainPool = nullptr;
  ObjectPooling* greenTrainPool = nullptr;
  ObjectPooling* slantTrainPool = nullptr;
  ObjectPooling* smallBarigadePool = nullptr;
  ObjectPooling* largeBarigadePool = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace ld
