#include "scenes/game_play/run_hud.h"

#include "core/game_texts.h"
#include "scenes/game_play/run_word_row.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/replay_controls.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"
#include "track/on_disable_components.h"

namespace ld::scenes {

namespace {

using engine::TextAnchor;
using kit::Rgb;
using namespace ui;

const glm::vec4 kInk = Rgb(0x141b33, 0.82f);
const glm::vec4 kCard = Rgb(0x1b2540, 0.95f);
const glm::vec4 kRow = Rgb(0x2a3a66);
const glm::vec4 kGold = kGoldColor;
const glm::vec4 kGem = kGemColor;
const glm::vec4 kWhite{1.0f};
const glm::vec4 kMuted = Rgb(0xa9b8e0);

// A game-over row: icon, title, this run's count, and the saved total.
void ResultRow(engine::Transform* card, float y, const char* title, TextId label, bool gem,
               engine::Text*& current, engine::Text*& total) {
  auto& row = Panel(std::string(title) + " Row", card, kTop, {0, y}, {560, 96}, kRow, 24);
  if (gem)
    GemIcon(&row.transform(), kLeft, {22, 0}, 52);
  else
    CoinIcon(&row.transform(), kLeft, {20, 0}, 56);
  Label(std::string(title) + " Title", &row.transform(), kLeft, {92, 24}, {160, 32},
        Texts::String(label), 24, kMuted, TextAnchor::MiddleLeft, true);
  current = &Label(std::string(title) + " Run", &row.transform(), kLeft, {92, -14}, {170, 54}, "0",
                   48, kWhite, TextAnchor::MiddleLeft, true);
  Label(std::string(title) + " Total Title", &row.transform(), kRight, {-24, 24}, {200, 30},
        Texts::String(TextId::HudTotal), 24, kMuted, TextAnchor::MiddleRight, true);
  total = &Label(std::string(title) + " Total", &row.transform(), kRight, {-24, -14}, {240, 48},
                 "0", 40, gem ? kGem : kGold, TextAnchor::MiddleRight, true);
}

}  // namespace

RunHud BuildRunHud(const char* objectName) {
  RunHud hud;
  auto& root = RootCanvas(objectName);
  GamePlayGUI& gui = root.AddComponent<GamePlayGUI>();
  hud.gui = &gui;
  engine::Transform* canvas = &root.transform();

  // --- in-run HUD ------------------------------------------------------------------------------
  // The HUD panel is shown and hidden by the run; its holder by the pause screen.
  auto& controls = Stretched("In Run Controls", canvas);
  hud.controls = &controls;
  auto& panel = Stretched("HUD", &controls.transform());
  gui.hudPanel = &panel;
  engine::Transform* hp = &panel.transform();

  auto& scoreBox = Panel("Score Box", hp, kTopLeft, {22, -22}, {272, 124}, kInk, 30);
  Label("Score Title", &scoreBox.transform(), kTop, {0, -8}, {240, 34},
        Texts::String(TextId::HudScore), 26, kGold, TextAnchor::MiddleCenter, true);
  gui.scoreText = &Label("Score", &scoreBox.transform(), kBottom, {0, 6}, {260, 80}, "0", 70,
                         kWhite, TextAnchor::MiddleCenter, true);

  gui.coinText = &Counter("Coins", hp, kTopRight, {-22, -22}, false);
  gui.gemText = &Counter("Gems", hp, kTopRight, {-22, -106}, true);

  hud.pause = &PushButton("Pause", hp, kTop, {0, -26}, {96, 96}, Rgb(0xff7a2f), "II", 46);

  // The bar of the power-up that runs: its sign on the left, its name over the draining fill.
  auto& power = Panel("Power Up", hp, kTopLeft, {22, -160}, {272, 56}, kInk, 28);
  gui.powerUp = &power.gameObject();
  auto& disc =
      Panel("Power Up Sign", &power.transform(), kLeft, {4, 0}, {48, 48}, Rgb(0x10182e), 24);
  const glm::vec4 signColors[] = {kMagnetColor, kFlightColor, kMultiplierColor};
  for (int kind = 0; kind < 3; ++kind) {
    engine::GameObject& sign =
        PowerUpIcon(&disc.transform(), kCenter, {0, 0}, 44.0f, kind, signColors[kind]);
    sign.SetActive(false);
    gui.powerUpIcons.push_back(&sign);
  }
  gui.powerUpNames = {Texts::String(TextId::UpgradeMagnet), Texts::String(TextId::PowerFlight),
                      Texts::String(TextId::UpgradeMultiplier)};
  auto& fill = Panel("Fill Bar", &power.transform(), kLeft, {58, 0}, {206, 36}, Rgb(0xff9f1c), 18);
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.SetFillAmount(1.0f);
  // Emptied, the bar is hidden; a second later it is full again for the next power-up.
  fill.gameObject().AddComponent<OnDisableComponents>();
  gui.FillBar = &fill;
  gui.powerUpName = &Label("Power Up Name", &power.transform(), kLeft, {64, 0}, {196, 40}, "", 24,
                           kWhite, TextAnchor::MiddleLeft, true);
  power.gameObject().SetActive(false);

  auto& badge = Panel("Power 2x", hp, kTopLeft, {22, -228}, {120, 70}, kGold, 22);
  // Dark ink on gold reads without the outline the other texts wear over the 3D scene.
  Label("Power 2x Text", &badge.transform(), kCenter, {0, 0}, {120, 70}, "2x", 50, Rgb(0x5a2d00),
        TextAnchor::MiddleCenter, true)
      .outline = false;
  gui.Power_2x = &badge.gameObject();
  badge.gameObject().SetActive(false);
  BuildRunWordRow(hp);

  // --- before the first press -------------------------------------------------------------------
  // In the sky, clear of the runner and of the track ahead (the run's HUD is not up yet).
  auto& prompt = Panel("Tap To Start", canvas, kTop, {0, -48}, {600, 190}, kInk, 40);
  Label("Tap Title", &prompt.transform(), kTop, {0, -18}, {580, 96},
        Texts::String(TextId::TapToStart), 72, kGold, TextAnchor::MiddleCenter, true);
  Label("Tap Hint", &prompt.transform(), kBottom, {0, 18}, {580, 54},
        Texts::String(TextId::TapHint), 30, kWhite, TextAnchor::MiddleCenter, false);
  gui.tapToStart = &prompt.gameObject();

  auto& loading = Label("Loading", canvas, kBottom, {0, 50}, {400, 50},
                        Texts::String(TextId::GetReady), 30, kGold, TextAnchor::MiddleCenter, true);
  gui.Loading = &loading.gameObject();

  // --- game over -------------------------------------------------------------------------------
  auto& over = Stretched("Game Over", canvas);
  over.transform().localScale = glm::vec3(0.001f);  // grown in by the summary
  gui.gameOverScreenPrefab = &over;
  engine::Transform* op = &over.transform();
  // Top to bottom: the objectives (added by the track's fittings), a clear band where the cheering
  // figure stands, then the results card.
  auto& card = Panel("Card", op, kTop, {0, -470}, {620, 790}, kCard, 40);
  engine::Transform* cp = &card.transform();
  Panel("Card Band", cp, kTop, {0, 0}, {620, 120}, Rgb(0xe8372c), 40);
  Label("Game Over Title", cp, kTop, {0, -12}, {600, 96}, Texts::String(TextId::GameOver), 72,
        kWhite, TextAnchor::MiddleCenter, true);
  Label("Final Score Title", cp, kTop, {0, -134}, {560, 36}, Texts::String(TextId::FinalScore), 28,
        kMuted, TextAnchor::MiddleCenter, true);
  gui._Current_Score_Text = &Label("Final Score", cp, kTop, {0, -168}, {580, 104}, "0", 96, kGold,
                                   TextAnchor::MiddleCenter, true);
  ResultRow(cp, -286, "COINS", TextId::Coins, false, gui._Current_Coins_Text,
            gui._Total_Coins_Text);
  ResultRow(cp, -396, "GEMS", TextId::Gems, true, gui.gemTextGO, gui.gemTextTotal);
  hud.doubleGems = &PushButton("Double Gems", cp, kTop, {0, -512}, {520, 104}, Rgb(0x8e44ad),
                               Texts::String(TextId::DoubleGems), 42, 14.0f);
  gui.doubleGemsHint = &Label("Double Hint", &hud.doubleGems->transform(), kBottom, {0, 14},
                              {500, 28}, Texts::String(TextId::DoubleGemsHint), 22, Rgb(0xe6d3f5),
                              TextAnchor::MiddleCenter, false)
                            .gameObject();
  gui.doubleGemsButton = hud.doubleGems;
  gui.doubleGemsLabel = hud.doubleGems->transform()
                            .Find("Double Gems Label")
                            ->gameObject()
                            .GetComponent<engine::Text>();
  hud.restart = &PushButton("Restart", cp, kTop, {-142, -646}, {266, 110}, Rgb(0x27ae60),
                            Texts::String(TextId::Restart), 42);
  hud.restart->isDefault = true;  // Enter plays again
  hud.mainMenu = &PushButton("Main Menu", cp, kTop, {142, -646}, {266, 110}, Rgb(0x2f80ed),
                             Texts::String(TextId::MainMenu), 40);
  gui.resultsCard = card.GetComponent<engine::RectTransform>();
  gui.belowDoubleGems = {hud.restart->GetComponent<engine::RectTransform>(),
                         hud.mainMenu->GetComponent<engine::RectTransform>()};
  gui.doubleGemsRow = 134.0f;  // from the double-gems button's top to the buttons' row

  // Above the card, in the top right corner of the figure's band, under the objectives: the card
  // has no room left, and lower down the band the cheering figure's disc reaches the right edge.
  // Wide enough for its label at the larger text size too. Placed from the top centre, so a
  // landscape window keeps it beside the panel rather than out in the screen's corner.
  BuildWatchLastRunButton(op, kTop, {212, -208}, {248, 60}, 24.0f);

  hud.restart->AddListener(gui, "RestartButtonClicked");
  hud.mainMenu->AddListener(gui, "MainMenuButtonClicked");
  hud.doubleGems->AddListener(gui, "DoubelGem");
  return hud;
}

}  // namespace ld::scenes
