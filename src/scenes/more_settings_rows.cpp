#include "scenes/more_settings_rows.h"

#include <string>

#include "core/game_texts.h"
#include "core/more_settings.h"

namespace ld::scenes {
namespace {

// Six more rows of the panel's own height would run off a phone's screen: these are lower, the
// switch button with them.
constexpr float kRowHeight = 70.0f;
constexpr float kButtonHeight = 56.0f;

void Compact(SettingsPanel& panel, const SettingsSwitch& row) {
  auto* rowRect =
      row.label->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  const float shrink = rowRect->sizeDelta.y - kRowHeight;
  rowRect->sizeDelta.y = kRowHeight;
  row.button->GetComponent<engine::RectTransform>()->sizeDelta.y = kButtonHeight;
  panel.nextRowTop -= shrink;
  panel.root->GetComponent<engine::RectTransform>()->sizeDelta.y -= shrink;
}

void AddRows(SettingsPanel& panel, bool inRun) {
  auto& settings = panel.root->AddComponent<MoreSettings>();
  const struct {
    const char* name;
    TextId label;
    const char* method;
    engine::Text* MoreSettings::*state;
    bool inRun;  // on the pause panel's card too
  } rows[] = {
      {"Fullscreen", TextId::SettingFullscreen, "ToggleFullscreen", &MoreSettings::fullscreenState,
       true},
      // A rule of the run: it holds from a run's start to its end.
      {"Rising Pace", TextId::SettingRisingPace, "ToggleRisingPace", &MoreSettings::risingPaceState,
       false},
      {"Reduced Motion", TextId::SettingReducedMotion, "ToggleReducedMotion",
       &MoreSettings::reducedMotionState, true},
      // The track's colours and patterns are made as the run's scene is built.
      {"Colour Safe", TextId::SettingColourSafe, "ToggleColourSafe", &MoreSettings::colourSafeState,
       false},
      {"Large Text", TextId::SettingLargeText, "ToggleLargeText", &MoreSettings::largeTextState,
       true},
      // The texts are set as a scene is built; building the run's scene again would end the run.
      {"Language", TextId::SettingLanguage, "ToggleLanguage", &MoreSettings::languageState, false},
  };
  for (const auto& row : rows) {
    if (inRun && !row.inRun) continue;
    SettingsSwitch s = AddSettingsSwitch(panel, row.name, std::string(Texts::Get(row.label)));
    Compact(panel, s);
    s.button->AddListener(settings, row.method);
    settings.*row.state = s.state;
  }
  settings.ShowStates();
}

}  // namespace

void AddMoreSettingsRows(SettingsPanel& panel) {
  AddRows(panel, false);
}

void AddRunSettingsRows(SettingsPanel& panel) {
  AddRows(panel, true);
}

}  // namespace ld::scenes
