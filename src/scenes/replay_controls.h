#pragma once
// What the interface shows of watching a run again: the "watch last run" button (built only when
// the application holds a run to watch and none is playing) and, in the run scene during a replay,
// the "replay" mark with its hint that a press skips it.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

// The mark and its hint go once the run is over: the game-over panel's buttons are where they
// stand.
class ReplayMark : public engine::Component {
 public:
  engine::GameObject* mark = nullptr;
  engine::GameObject* hint = nullptr;
  void LateUpdate() override;
};

// Null when there is no run to watch.
engine::Button* BuildWatchLastRunButton(engine::Transform* parent, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size, float fontSize);
// Nothing unless a replay is playing.
void BuildReplayMark(engine::Transform* canvas);

}  // namespace ld::scenes
