#include "scenes/game_play/pause_panel.h"

#include "scenes/game_play/scene_kit.h"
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

  auto& card = Panel("Card", &menu.transform(), kCenter, {0, 30}, {560, 700}, kCard, 40);
  engine::Transform* cp = &card.transform();
  Panel("Card Band", cp, kTop, {0, 0}, {560, 130}, kBand, 40);
  // Square lower corners: the band runs straight into the card.
  Panel("Card Band Foot", cp, kTop, {0, -90}, {560, 40}, kBand);
  Label("Paused Title", cp, kTop, {0, -16}, {540, 100}, "PAUSED", 78, glm::vec4(1.0f),
        TextAnchor::MiddleCenter, true);
  Label("Paused Hint", cp, kTop, {0, -150}, {520, 40}, "the run waits for you", 28, kMuted,
        TextAnchor::MiddleCenter, false);

  out.resume = &PushButton("Resume", cp, kTop, {0, -212}, {460, 132}, Rgb(0x27ae60), "RESUME", 54);
  out.restart =
      &PushButton("Pause Restart", cp, kTop, {0, -370}, {460, 110}, Rgb(0xf2994a), "RESTART", 44);
  out.mainMenu = &PushButton("Pause Main Menu", cp, kTop, {0, -506}, {460, 110}, Rgb(0x2f80ed),
                             "MAIN MENU", 44);
  // The settings button goes under the main menu button (at {0, -642}, card 840 high) once the
  // run scene has a settings panel to open; PauseScreenScript::OpenSettings is its target.

  out.resume->AddListener(script, "GameResume");
  out.restart->AddListener(script, "RestartGame");
  out.mainMenu->AddListener(script, "BackToMainMenu");

  // --- the resume countdown ----------------------------------------------------------------------
  // In the sky under the HUD, so that the track ahead, what the player must read before the run
  // goes on, stays in view. A gold ring round a dark disc.
  auto& countdown = Panel("Countdown", canvas, {0.5f, 0.8f}, {0, 0}, {190, 190}, kGold, 95);
  Panel("Countdown Disc", &countdown.transform(), kCenter, {0, 0}, {166, 166}, Rgb(0x141b33, 0.92f),
        83);
  script.countdownText = &Label("Countdown Number", &countdown.transform(), kCenter, {0, 4},
                                {190, 170}, "3", 140, kGold, TextAnchor::MiddleCenter, true);
  Label("Countdown Hint", &countdown.transform(), kBottom, {0, -44}, {400, 40}, "GET READY", 30,
        glm::vec4(1.0f), TextAnchor::MiddleCenter, true);
  script.countdownPanel = &countdown.gameObject();
  return out;
}

}  // namespace ld::scenes
