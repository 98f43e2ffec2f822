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

}  // namespace

void AddMoreSettingsRows(SettingsPanel& panel) {
  auto& settings = panel.root->AddComponent<MoreSettings>();
  const struct {
    const char* name;
    TextId label;
    const char* method;
    engine::Text* MoreSettings::*state;
  } rows[] = {
      {"Fullscreen", TextId::SettingFullscreen, "ToggleFullscreen", &MoreSettings::fullscreenState},
      {"Rising Pace", TextId::SettingRisingPace, "ToggleRisingPace",
       &MoreSettings::risingPaceState},
      {"Reduced Motion", TextId::SettingReducedMotion, "ToggleReducedMotion",
       &MoreSettings::reducedMotionState},
      {"Colour Safe", TextId::SettingColourSafe, "ToggleColourSafe",
       &MoreSettings::colourSafeState},
      {"Large Text", TextId::SettingLargeText, "ToggleLargeText", &MoreSettings::largeTextState},
      {"Language", TextId::SettingLanguage, "ToggleLanguage", &MoreSettings::languageState},
  };
  for (const auto& row : rows) {
    SettingsSwitch s = AddSettingsSwitch(panel, row.name, std::string(Texts::Get(row.label)));
    Compact(panel, s);
    s.button->AddListener(settings, row.method);
    settings.*row.state = s.state;
  }
  settings.ShowStates();
}

}  // namespace ld::scenes
