#pragma once
// The first run ever teaches: as the first train, small barricade and large barricade come near
// in the runner's lane, a short hint says what to do (change lanes, jump, roll; with the keys on
// a desktop). The hints only read the run and draw a label over it: the run, and a replay of it,
// are the same with them as without. Once the first run ends (the key "FirstRunDone", our own,
// is 1), they never show again.
#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class FirstRunHints : public engine::Component {
 public:
  static constexpr std::string_view kFirstRunDoneKey = "FirstRunDone";
  // A hint shows when its obstacle stands this far ahead in the runner's lane, for this long.
  static constexpr float kNearest = 8.0f;
  static constexpr float kFarthest = 45.0f;
  static constexpr float kShownSeconds = 2.5f;

  engine::GameObject* panel = nullptr;  // the hint's card, hidden unless a hint shows
  engine::Text* text = nullptr;

  void Start() override;
  void Update() override;

  enum class Hint { Lanes, Jump, Roll };
  bool shown(Hint hint) const { return shown_[static_cast<std::size_t>(hint)]; }
  bool active() const { return active_; }

 private:
  void Show(Hint hint);
  void Hide();
  bool active_ = false;
  std::array<bool, 3> shown_{};
  float showingFor_ = -1.0f;  // below 0: no hint on screen
};

}  // namespace ld
