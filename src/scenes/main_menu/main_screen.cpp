#include "scenes/main_menu/main_screen.h"

#include "core/game_texts.h"
#include "scenes/main_menu/daily_word_place.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/replay_controls.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

constexpr float kLinkTextSize = 24.0f;  // the store links' row

}  // namespace

using namespace ui;
namespace style = menu_style;

namespace {

// The buttons that open the other screens, two by two under the start button.
struct ScreenButton {
  const char* name;
  TextId label;
  const char* method;  // of the switcher
  glm::vec2 offset;    // from the bottom centre
};
constexpr ScreenButton kScreenButtons[] = {
    {"Upgrades Button", TextId::Upgrades, "ShowUpgrades", {-162, 300}},
    {"Characters Button", TextId::Characters, "ShowCharacters", {162, 300}},
    {"Missions Button", TextId::Missions, "ShowMissions", {-162, 186}},
};

}  // namespace

MainScreen BuildMainScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  MainScreen screen;
  engine::GameObject& root = Stretched("Main Screen", canvas);
  screen.root = &root;
  engine::Transform* panel = &root.transform();

  // Top row: settings on the left, the music switch on the right, the balances between them.
  auto& settings =
      PushButton("Settings Button", panel, kTopLeft, {24, -28}, {220, 88}, style::kBackButton,
                 Texts::String(TextId::Settings), 32.0f, 0.0f, style::kFlat);
  settings.AddListener(switcher, "ShowSettings");
  screen.musicToggle = &PushButton("Music Button", panel, kTopRight, {-24, -28}, {280, 88},
                                   style::kBackButton, "", 32.0f, 0.0f, style::kFlat);
  screen.coins = &Counter("Main Coins", panel, kTop, {-128, -140}, false);
  screen.gems = &Counter("Main Gems", panel, kTop, {128, -140}, true);

  Label("Title", panel, kTop, {0, -236}, {680, 150}, Texts::String(TextId::GameTitle), 110.0f,
        style::kTitle, engine::TextAnchor::MiddleCenter, true);
  screen.dailyWord = &BuildDailyWordPlace(panel);

  // The middle of the screen is left clear for the runner on display; the mission lines sit just
  // over the start button, clear of it.
  screen.missions = &Element("Mission Lines", panel, kBottom, {0, 540}, {640, 76});
  screen.start = &PushButton("Play Button", panel, kBottom, {0, 402}, {420, 130}, style::kStart,
                             Texts::String(TextId::Start), 60.0f, 0.0f, style::kFlat);
  screen.start->isDefault = true;
  for (const ScreenButton& b : kScreenButtons)
    PushButton(b.name, panel, kBottom, b.offset, {300, 96}, style::kNav, Texts::String(b.label),
               32.0f, 0.0f, style::kFlat)
        .AddListener(switcher, b.method);
  // The leaderboard is the games service's: the scene wires it through the service's front.
  screen.leaderboard =
      &PushButton("Leaderboard Button", panel, kBottom, {162, 186}, {300, 96}, style::kNav,
                  Texts::String(TextId::Leaderboard), 32.0f, 0.0f, style::kFlat);

  screen.rate =
      &PushButton("Rate Button", panel, kBottom, {-230, 64}, {210, 72}, style::kBackButton,
                  Texts::String(TextId::RateUs), kLinkTextSize, 0.0f, style::kFlat);
  screen.moreGames =
      &PushButton("More Games Button", panel, kBottom, {0, 64}, {210, 72}, style::kBackButton,
                  Texts::String(TextId::MoreGames), kLinkTextSize, 0.0f, style::kFlat);
  // Beside the store links, clear of the mission lines and the runner on display, and in their
  // face, so the row reads as one.
  engine::Button* watch =
      BuildWatchLastRunButton(panel, kBottom, {230, 64}, {210, 72}, kLinkTextSize);
  if (watch) {
    auto* face = watch->GetComponent<engine::Image>();
    face->color = style::kBackButton;
    face->cornerRadius = style::kFlat.cornerRadius;
  }
  // One row, one text size: the longest label (WATCH LAST RUN) fits at this size and not much
  // larger, so the larger-text setting leaves the row as it is rather than grow only its shorter
  // labels.
  for (engine::Button* link : {screen.rate, screen.moreGames, watch})
    if (link)
      if (engine::Transform* label = link->transform().Find(link->gameObject().name + " Label"))
        label->gameObject().GetComponent<engine::Text>()->growsWithLargeText = false;
  return screen;
}

}  // namespace ld::scenes
