#pragma once
// One pool of track objects (a kind of train, barricade or coin). Objects are never destroyed: a
// free object is one whose own active flag is off, so whoever deactivates an object returns it.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace ld {

class ObjectPooling : public engine::Component {
 public:
  // Templates of new copies, used in turn.
  std::vector<engine::ObjectTemplate> objectToPool;
  // Every object this pool has made, in creation order. Checked handles: a pooled object destroyed
  // by other code reads as empty and is skipped instead of dangling.
  std::vector<engine::Ref<engine::GameObject>> objectArrayList;
  // Template of the next new copy.
  int index = 0;

  void Awake() override;

  // The first free object, unchanged (still inactive, where it was left); or a new copy of the next
  // template at the world origin when none is free. The caller places it and then activates it.
  // Null only when the pool has no templates (logged).
  engine::GameObject* GetObject();

  int size() const { return static_cast<int>(objectArrayList.size()); }
  int inUseCount() const;
};

}  // namespace ld
