#include "scenes/game_play/pause_panel.h"

#include "core/game_texts.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/more_settings_rows.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

using engine::TextAnchor;
using kit::Rgb;
using namespace ui;

const glm::vec4 kShade = Rgb(0x0b1020, 0.62f);
const glm::vec4 kCard = Rgb(0x1b2540, 0.96f);
const glm::vec4 kBand = Rgb(0xff7a2f);  // the HUD's pause button
const glm::vec4 kGold = Rgb(0xffc928);
const glm::vec4 kMuted = Rgb(0xa9b8e0);

// Over the HUD's canvas, under nothing: the panel takes every press while it is up.
constexpr int kSortingOrder = 10;

// The settings over the pause panel, laid out as the main menu's settings screen: a backdrop that
// takes every press, BACK at the top left, the title, the shared settings card under it.
engine::GameObject& BuildPauseSettings(engine::Transform* canvas, PauseScreenScript& script) {
  namespace style = menu_style;
  auto& root = Stretched("Pause Settings", canvas);
  // Nearly opaque: the pause card under it would only clutter the rows.
  auto& backdrop = Panel("Pause Settings Backdrop", &root.transform(), kCenter, {0, 0}, {0, 0},
                         Rgb(0x141b33, 0.97f));
  backdrop.GetComponent<engine::RectTransform>()->Stretch();
  backdrop.raycastTarget = true;
  auto& back =
      PushButton("Pause Settings Back", &root.transform(), kTopLeft, {24, -28}, {170, 88},
                 style::kBackButton, Texts::String(TextId::Back), 34.0f, 0.0f, style::kFlat);
  back.AddListener(script, "CloseSettings");
  Label("Pause Settings Title", &root.transform(), kTop, {0, -120}, {660, 90},
        Texts::String(TextId::Settings), 64.0f, style::kTitle, TextAnchor::MiddleCenter, true);
  auto& content = Element("Pause Settings Content", &root.transform(), kTop, {0, -230}, {680, 0});
  SettingsPanel panel = BuildSettingsPanel(&content.transform());
  AddRunSettingsRows(panel);
  return root;
}

}  // namespace

PausePanel BuildPausePanel(engine::GameObject& hud) {
  PausePanel out;
  auto& root = RootCanvas("Pause Screen");
  root.GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  PauseScreenScript& script = root.AddComponent<PauseScreenScript>();
  out.script = &script;
  script.Hud = &hud;
  engine::Transform* canvas = &root.transform();

  // --- the pause panel ---------------------------------------------------------------------------
  auto& menu = Stretched("Pause Menu", canvas);
  script.PauseMenu = &menu;
  // The frozen run stays visible, dimmed, behind the card; the shade keeps presses off the game.
  auto& shade = Panel("Shade", &menu.transform(), kCenter, {0, 0}, {4000, 4000}, kShade);
  shade.raycastTarget = true;

  auto& card = Panel("Card", &menu.transform(), kCenter, {0, 0}, {560, 830}, kCard, 40);
  engine::Transform* cp = &card.transform();
  Panel("Card Band", cp, kTop, {0, 0}, {560, 130}, kBand, 40);
  // Square lower corners: the band runs straight into the card.
  Panel("Card Band Foot", cp, kTop, {0, -90}, {560, 40}, kBand);
  Label("Paused Title", cp, kTop, {0, -16}, {540, 100}, Texts::String(TextId::Paused), 78,
        glm::vec4(1.0f), TextAnchor::MiddleCenter, true);
  Label("Paused Hint", cp, kTop, {0, -150}, {520, 40}, Texts::String(TextId::PausedHint), 28,
        kMuted, TextAnchor::MiddleCenter, false);

  out.resume = &PushButton("Resume", cp, kTop, {0, -212}, {460, 132}, Rgb(0x27ae60),
                           Texts::String(TextId::Resume), 54);
  out.restart = &PushButton("Pause Restart", cp, kTop, {0, -370}, {460, 110}, Rgb(0xf2994a),
                            Texts::String(TextId::Restart), 44);
  out.mainMenu = &PushButton("Pause Main Menu", cp, kTop, {0, -506}, {460, 110}, Rgb(0x2f80ed),
                             Texts::String(TextId::MainMenu), 44);
  out.settings = &PushButton("Pause Settings Button", cp, kTop, {0, -642}, {460, 110},
                             Rgb(0x33496f), Texts::String(TextId::Settings), 44);

  out.resume->AddListener(script, "GameResume");
  out.restart->AddListener(script, "RestartGame");
  out.mainMenu->AddListener(script, "BackToMainMenu");
  out.settings->AddListener(script, "OpenSettings");
  script.settingsPanel = &BuildPauseSettings(canvas, script);

  // --- the resume countdown ----------------------------------------------------------------------
  // Under the HUD and the word row, over the far end of the track, so that the track just ahead,
  // what the player must read before the run goes on, stays in view. A gold ring round a dark disc.
  auto& countdown = Panel("Countdown", canvas, {0.5f, 0.72f}, {0, 0}, {190, 190}, kGold, 95);
  Panel("Countdown Disc", &countdown.transform(), kCenter, {0, 0}, {166, 166}, Rgb(0x141b33, 0.92f),
        83);
  script.countdownText = &Label("Countdown Number", &countdown.transform(), kCenter, {0, 4},
                                {190, 170}, "3", 140, kGold, TextAnchor::MiddleCenter, true);
  Label("Countdown Hint", &countdown.transform(), kBottom, {0, -44}, {400, 40},
        Texts::String(TextId::GetReady), 30, glm::vec4(1.0f), TextAnchor::MiddleCenter, true);
  script.countdownPanel = &countdown.gameObject();
  return out;
}

}  // namespace ld::scenes
