#pragma once
// The countdown on the daily challenge's timer panel: the time left until the next local midnight,
// when a new word can begin, shown once a second.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace ld {

class _Timer : public engine::Component {
 public:
  std::int32_t hours = 0;
  std::int32_t mints = 0;
  std::int32_t seconds = 0;
  engine::Text* timerText = nullptr;

  void OnEnable() override;
  void UpdateTimer();

  LD_NAMED_METHODS(LD_NAMED(_Timer, UpdateTimer))

 private:
  // Reads the clock and sets the three fields to the time left in the day it was first read on.
  void ReadClock();
  void ShowFields();

  std::int64_t dayStart_ = 0;  // the local midnight that began the day being counted down
  bool counting_ = false;
};

}  // namespace ld
