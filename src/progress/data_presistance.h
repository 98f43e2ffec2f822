#pragma once
// The accessor of the objective targets and the current objective. Like DataManager it keeps no
// copy: getters read the preferences store, setters write it at once ("Set" + the property's name).
#include <cstdint>

#include "platform/engine/component.h"

namespace ld {

class DataPresistance : public engine::Component {
 public:
  // The instance created last; cleared when it is destroyed.
  static inline DataPresistance* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  std::int32_t _Coins() const;  // coins objective target, 100 when absent
  void Set_Coins(std::int32_t value);
  std::int32_t _Gems() const;  // 100
  void Set_Gems(std::int32_t value);
  std::int32_t _Distance() const;  // 500
  void Set_Distance(std::int32_t value);
  std::int32_t _Score() const;  // 500
  void Set_Score(std::int32_t value);
  std::int32_t _MagnetsPicks() const;  // 2
  void Set_MagnetsPicks(std::int32_t value);
  std::int32_t _JetPackPicks() const;  // 2
  void Set_JetPackPicks(std::int32_t value);
  std::int32_t _ScoreBoosterPicks() const;  // 2
  void Set_ScoreBoosterPicks(std::int32_t value);
  std::int32_t currentIndex() const;  // index of the current objective, 0
  void SetcurrentIndex(std::int32_t value);
};

}  // namespace ld
