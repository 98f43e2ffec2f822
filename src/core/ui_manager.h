#pragma once
// The developer corner of the main menu: opens the "sample" scene (a smoke test of the stack). The
// analytics calls below are kept for the buttons that name them and do nothing.
#include "platform/engine/component.h"

namespace ld {

class UIManager : public engine::Component {
 public:
  void openSampleScene();
  void LogEvent() {}
  void LogSelectContent() {}
  void LogJoinGroup() {}
  void LogLevelUp() {}
  void LogPostScore() {}
  void LogSpendVirtualCurrency() {}
  void LogTutorialBegin() {}
  void LogTutorialComplete() {}
  void LogUnlockAchievement() {}

  LD_NAMED_METHODS(LD_NAMED(UIManager, openSampleScene), LD_NAMED(UIManager, LogEvent),
                   LD_NAMED(UIManager, LogSelectContent), LD_NAMED(UIManager, LogJoinGroup),
                   LD_NAMED(UIManager, LogLevelUp), LD_NAMED(UIManager, LogPostScore),
                   LD_NAMED(UIManager, LogSpendVirtualCurrency),
                   LD_NAMED(UIManager, LogTutorialBegin), LD_NAMED(UIManager, LogTutorialComplete),
                   LD_NAMED(UIManager, LogUnlockAchievement))
};

}  // namespace ld
