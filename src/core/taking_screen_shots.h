#pragma once
// The developer's screenshot key: each press of the secondary (right) mouse button captures the
// screen, at its own resolution, into "level ScreenShot<N>.png" in the screenshot folder (beside
// the saved progress, see the README). N continues across launches through the saved integer
// "ScreenShot".
#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace ld {

class TakingScreenShots : public engine::Component {
 public:
  std::string folder;  // empty: the application's screenshot folder

  void Start() override;
  void Update() override;

  std::int32_t next() const { return current; }

 private:
  std::int32_t current = 0;
};

}  // namespace ld
