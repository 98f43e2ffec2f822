#pragma once
// The missions board: a fixed list of 36 missions of growing difficulty, of which the active one
// and the one after it are shown with check marks. Nothing reports progress to it and nothing of
// it is saved; its check marks change only through CheckCoins.
//
// The board is kept across scene loads, and there is only ever one: the board a later load of the
// menu builds hands its texts and check marks to the kept board (which shows itself on them, check
// marks included) and removes itself. The board's references to the menu's texts are checked
// handles, so the kept board never writes to a menu that has been unloaded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace ld {

class Missions : public engine::Component {
 public:
  static inline Missions* Instance = nullptr;

  std::vector<std::string> _Missions;  // filled by Init
  engine::Ref<engine::Text> Mission1Text;
  engine::Ref<engine::Text> Mission2Text;
  std::vector<engine::Ref<engine::Toggle>> MissionToggle;  // check marks by mission position
  std::int32_t currentMissionActive = 0;
  // The whole board on the missions screen: a line and a check mark per mission position, from 0.
  std::vector<engine::Ref<engine::Text>> boardTexts;
  std::vector<engine::Ref<engine::Toggle>> boardToggles;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void CheckCoins(std::string_view value, std::string_view powerUp);
  void CheckScore() {}
  void CheckCoinMagnet() {}
  void CheckJetPack() {}
  void CheckMultiplier() {}
  void CheckJumpCount() {}
  void CheckSlideCount() {}

  bool checked(std::size_t position) const {
    return position < checked_.size() && checked_[position];
  }

  LD_NAMED_METHODS(LD_NAMED(Missions, CheckScore), LD_NAMED(Missions, CheckCoinMagnet),
                   LD_NAMED(Missions, CheckJetPack), LD_NAMED(Missions, CheckMultiplier),
                   LD_NAMED(Missions, CheckJumpCount), LD_NAMED(Missions, CheckSlideCount))

 private:
  // Takes over the texts and check marks of a board built by a later load of the menu.
  void Adopt(Missions& later);
  // Writes the missions and the check marks onto whatever texts and toggles are alive.
  void Show();
  const std::string* TextAt(std::int64_t position) const;
  // The mission at `position` as the board shows it: in the saved language (empty when none).
  std::string ShownAt(std::int64_t position) const;
  std::vector<bool> checked_;  // by mission position; lost when the application ends
};

}  // namespace ld
