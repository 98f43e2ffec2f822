#include "scenes/settings_panel.h"

#include "core/game_texts.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/main_menu/sound_icons.h"
#include "scenes/switch_look.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;
namespace style = menu_style;

namespace {

constexpr float kMargin = 24.0f;  // inside the card, left and right
constexpr float kGap = 12.0f;     // between rows
constexpr float kSwitchRowHeight = 96.0f;
constexpr float kSliderRowHeight = 150.0f;
const glm::vec4 kTrack = kit::Rgb(0x0e1426);
const glm::vec4 kFill = kit::Rgb(0x2f80ed);

// A row across the card at the panel's next free height.
engine::Transform& Row(SettingsPanel& panel, const std::string& name, float height) {
  // The row hangs from the card's top edge and stretches with its width. Since the anchors span
  // the full width, sizeDelta.x is a difference and not a width: -48 leaves a margin of 24 on both
  // sides.
  engine::GameObject& row = engine::CreateObject(name, &panel.root->transform());
  auto& rect = row.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {-2.0f * kMargin, height};
  rect.anchoredPosition = {0.0f, -panel.nextRowTop};
  auto& face = row.AddComponent<engine::Image>();
  face.color = style::kRow;
  face.cornerRadius = 20.0f;
  face.raycastTarget = false;
  // With the first switch row, nextRowTop goes from 24 to 24 + 96 + 12 = 132, and the card becomes
  // 132 - 12 + 24 = 144 tall: the gap after the last row is replaced by the bottom margin.
  panel.nextRowTop += height + kGap;
  // The card grows down with its rows.
  panel.root->GetComponent<engine::RectTransform>()->sizeDelta.y =
      panel.nextRowTop - kGap + kMargin;
  return row.transform();
}

engine::Text& RowLabel(engine::Transform& row, const std::string& name, const std::string& text,
                       glm::vec2 anchor, glm::vec2 offset) {
  return Label(name, &row, anchor, offset, {330, 60}, text, 34.0f, style::kText,
               engine::TextAnchor::MiddleLeft, true);
}

// A slider row: the name and the percentage on top, the slider under them.
engine::Slider& VolumeRow(SettingsPanel& panel, const std::string& name, const std::string& label,
                          engine::Text*& value, const char* changed) {
  // The value label is written through the reference, so the caller's pointer (a field of the
  // menu) is filled in here, before the slider gets its handler.
  engine::Transform& row = Row(panel, name + " Row", kSliderRowHeight);
  RowLabel(row, name + " Label", label, kTopLeft, {24, -12});
  value = &Label(name + " Value", &row, kTopRight, {-24, -12}, {140, 60}, "", 34.0f, style::kMuted,
                 engine::TextAnchor::MiddleRight, true);

  // The slider's own rect is tall, so a finger need not find the thin track.
  engine::GameObject& object = Element(name + " Slider", &row, kBottom, {0, 10}, {0, 72});
  auto& rect = *object.GetComponent<engine::RectTransform>();
  // These anchors replace the ones Element was given, so the slider follows the row's width, 96
  // narrower than it.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.0f};
  rect.sizeDelta = {-96.0f, 72.0f};
  auto& track = Panel(name + " Track", &object.transform(), kCenter, {0, 0}, {0, 18}, kTrack, 9);
  // A width of 0 between anchors at 0 and 1 makes the track exactly as wide as the slider; the
  // fill below is laid over it the same way.
  track.GetComponent<engine::RectTransform>()->anchorMin = {0.0f, 0.5f};
  track.GetComponent<engine::RectTransform>()->anchorMax = {1.0f, 0.5f};
  auto& fill = Panel(name + " Fill", &object.transform(), kCenter, {0, 0}, {0, 18}, kFill, 9);
  fill.GetComponent<engine::RectTransform>()->anchorMin = {0.0f, 0.5f};
  fill.GetComponent<engine::RectTransform>()->anchorMax = {1.0f, 0.5f};
  fill.fillMethod = engine::FillMethod::Horizontal;
  auto& knob =
      Panel(name + " Handle", &object.transform(), kLeft, {0, 0}, {56, 56}, style::kText, 28);
  knob.raycastTarget = true;
  auto& knobRect = *knob.GetComponent<engine::RectTransform>();
  // With the pivot in its middle, the knob's position means its centre and not its left edge.
  knobRect.pivot = {0.5f, 0.5f};

  auto& slider = object.AddComponent<engine::Slider>();
  slider.fillImage = &fill;
  slider.handle = &knobRect;
  // The handler is passed as a name, so the compiler can't check it: renaming the menu's method
  // means changing the string at the call too.
  slider.onValueChanged.push_back({panel.menu, changed});
  return slider;
}

}  // namespace

SettingsPanel BuildSettingsPanel(engine::Transform* parent) {
  SettingsPanel panel;
  engine::GameObject& card = Stretched("Settings Panel", parent);
  // Across the parent's width, from its top down as far as the rows go.
  auto& cardRect = *card.GetComponent<engine::RectTransform>();
  cardRect.anchorMin = {0.0f, 1.0f};
  cardRect.pivot = {0.5f, 1.0f};
  cardRect.anchoredPosition = {0.0f, 0.0f};
  auto& face = card.AddComponent<engine::Image>();
  face.color = style::kCard;
  face.cornerRadius = 32.0f;
  face.raycastTarget = false;
  panel.root = &card;
  panel.menu = &card.AddComponent<SettingsMenu>();
  panel.nextRowTop = kMargin;

  SettingsSwitch sound = AddSettingsSwitch(panel, "Sound", Texts::String(TextId::Music));
  panel.soundSwitch = sound.button;
  panel.soundSwitch->AddListener(*panel.menu, "ToggleSound");
  panel.menu->soundState = sound.state;
  // The speaker just before the switch (its knob has the button's sides), as on the menu's own.
  auto& icon = Panel("Sound Icon", sound.button->transform().parent(), kRight, {-230, 0}, {52, 52},
                     glm::vec4(1.0f));
  panel.menu->soundIcon = &icon;
  panel.menu->soundOnSprite = SoundOnIcon();
  panel.menu->soundOffSprite = SoundOffIcon();

  panel.musicVolume = &VolumeRow(panel, "Music Volume", Texts::String(TextId::MusicVolume),
                                 panel.menu->musicValue, "MusicVolumeChanged");
  panel.menu->musicVolume = panel.musicVolume;
  panel.effectsVolume = &VolumeRow(panel, "Effects Volume", Texts::String(TextId::EffectsVolume),
                                   panel.menu->effectsValue, "EffectsVolumeChanged");
  panel.menu->effectsVolume = panel.effectsVolume;
  return panel;
}

SettingsSwitch AddSettingsSwitch(SettingsPanel& panel, const std::string& name,
                                 const std::string& label) {
  SettingsSwitch row;
  engine::Transform& t = Row(panel, name + " Row", kSwitchRowHeight);
  row.label = &RowLabel(t, name + " Label", label, kLeft, {24, 0});
  row.button = &PushButton(name + " Switch", &t, kRight, {-16, 0}, {200, 72}, style::kNav, "",
                           32.0f, 0.0f, style::kFlat);
  // The button's own label shows the state.
  if (engine::Transform* text = row.button->transform().Find(name + " Switch Label"))
    row.state = text->gameObject().GetComponent<engine::Text>();
  // On and off told apart by colour and a knob's side too, not by the word alone.
  if (row.state) AddSwitchLook(*row.button, *row.state, style::kNav);
  return row;
}

}  // namespace ld::scenes
