/*
 * Lays out one card that serves two views, the local board and the world board, and the controls
 * beneath it. Both views use the same strip for their heads and the same ten row places, so
 * whoever drives the screen must show one view at a time. Nothing here reads scores: texts that
 * depend on data start empty, and the returned pointers are what the caller hands to the code that
 * fills and switches them.
 */
#include "scenes/main_menu/leaderboard_screen.h"
#include "core/game_texts.h"

#include <string>

#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;
namespace style = menu_style;

namespace {
// Sets the row count of both views; the card's height, and so everything placed below the card,
// follows from it.
constexpr int kRows = 10;
// The step from one row to the next; the face is 8 shorter, so rows of 52 stand 8 apart.
constexpr float kRowHeight = 60.0f;
// Leaves room for the heads, which start at 96 and are 44 high, so they end at 140, 10 above the
// first row.
constexpr float kRowsTop = 150.0f;  // from the card's top
}  // namespace

// The card sits at the very top of the frame's content, so offsets measured from the card's top
// and from the content's top agree. That is why the items below the card can be placed by
// cardHeight alone.
LeaderboardScreen BuildLeaderboardScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  LeaderboardScreen screen;
  screen.frame = BuildScreenFrame("Leaderboard Screen", canvas, Texts::String(TextId::Leaderboard),
                                  switcher, {.balances = false});
  // With ten rows this is 150 + 600 + 24 = 774.
  const float cardHeight = kRowsTop + kRows * kRowHeight + 24.0f;
  auto& card = Panel("Leaderboard Card", screen.frame.content, kTop, {0, 0},
                     {kScreenContentWidth, cardHeight}, style::kCard, 32);
  engine::Transform* c = &card.transform();
  // The local view's title and heads, and the world view's tabs and heads, one set shown at a time.
  screen.localParts = &Stretched("Leaderboard Local Parts", c);
  screen.worldParts = &Stretched("Leaderboard World Parts", c);
  engine::Transform* local = &screen.localParts->transform();
  engine::Transform* world = &screen.worldParts->transform();
  screen.title = &Label("Leaderboard Title", local, kTop, {0, -24}, {620, 56}, "", 38.0f,
                        style::kTitle, engine::TextAnchor::MiddleCenter, true);
  // The tabs take the strip from 20 to 84, where the local title also lies (24 to 80), so the two
  // parts cannot be shown together.
  screen.allTimeTab =
      &PushButton("Leaderboard All Time", world, kTop, {-160, -20}, {300, 64}, style::kBackButton,
                  Texts::String(TextId::WorldAllTime), 30.0f, 0.0f, style::kFlat);
  screen.weekTab =
      &PushButton("Leaderboard This Week", world, kTop, {160, -20}, {300, 64}, style::kBackButton,
                  Texts::String(TextId::WorldThisWeek), 30.0f, 0.0f, style::kFlat);
  // Heads are measured from the left of the parts and row labels from the left of the row, so each
  // of the first three heads has an x 28 larger than its label below (40 for 12, 100 for 72, 330
  // for 302). Move a column in both places.
  const struct {
    const char* name;
    std::string text;
    float x, width;
    engine::TextAnchor align;
  } worldHeads[] = {
      {"Rank", "#", 40, 60, engine::TextAnchor::MiddleLeft},
      {"Name", Texts::String(TextId::LeaderboardName), 100, 220, engine::TextAnchor::MiddleLeft},
      {"Score", Texts::String(TextId::HudScore), 330, 140, engine::TextAnchor::MiddleRight},
      {"Date", Texts::String(TextId::LeaderboardDay), 480, 160, engine::TextAnchor::MiddleRight}};
  for (const auto& h : worldHeads)
    Label(std::string("Leaderboard World Head ") + h.name, world, kTopLeft, {h.x, -96},
          {h.width, 44}, h.text, 26.0f, style::kMuted, h.align, true);
  // Column heads.
  const struct {
    const char* name;
    std::string text;
    float x, width;
    engine::TextAnchor align;
  } heads[] = {
      {"Rank", "#", 40, 80, engine::TextAnchor::MiddleLeft},
      {"Score", Texts::String(TextId::HudScore), 140, 220, engine::TextAnchor::MiddleLeft},
      {"Date", Texts::String(TextId::LeaderboardDay), 380, 260, engine::TextAnchor::MiddleRight}};
  for (const auto& h : heads)
    Label(std::string("Leaderboard Head ") + h.name, local, kTopLeft, {h.x, -96}, {h.width, 44},
          h.text, 26.0f, style::kMuted, h.align, true);

  // Row i hangs at 150 + 60 * i below the card's top, so the fourth (i = 3) is at 330. The first
  // has its own colour to set the best run apart.
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "Leaderboard Row " + std::to_string(i + 1);
    auto& face = Panel(name, c, kTop, {0, -(kRowsTop + i * kRowHeight)}, {636, kRowHeight - 8},
                       i == 0 ? kit::Rgb(0x3a4f86) : style::kRow, 16);
    engine::Transform* r = &face.transform();
    GameCenterScreens::Row row;
    row.root = &face.gameObject();
    row.rank = &Label(name + " Rank", r, kLeft, {18, 0}, {80, 48}, "", 30.0f, style::kTitle,
                      engine::TextAnchor::MiddleLeft, true);
    row.score = &Label(name + " Score", r, kLeft, {118, 0}, {240, 48}, "", 32.0f, style::kText,
                       engine::TextAnchor::MiddleLeft, true);
    row.date = &Label(name + " Date", r, kRight, {-18, 0}, {260, 48}, "", 28.0f, style::kMuted,
                      engine::TextAnchor::MiddleRight, false);
    // The rows are children of the card, not of the local parts, so hiding those parts leaves the
    // rows as they are. Each must be switched through its own root.
    face.gameObject().SetActive(false);
    screen.rows.push_back(row);
  }
  // These rows lie exactly over the local ones, with narrower columns to make room for the name.
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "Leaderboard World Row " + std::to_string(i + 1);
    auto& face = Panel(name, c, kTop, {0, -(kRowsTop + i * kRowHeight)}, {636, kRowHeight - 8},
                       i == 0 ? kit::Rgb(0x3a4f86) : style::kRow, 16);
    engine::Transform* r = &face.transform();
    WorldBoardScreen::Row row;
    row.root = &face.gameObject();
    row.rank = &Label(name + " Rank", r, kLeft, {12, 0}, {60, 48}, "", 28.0f, style::kTitle,
                      engine::TextAnchor::MiddleLeft, true);
    row.name = &Label(name + " Name", r, kLeft, {72, 0}, {230, 48}, "", 28.0f, style::kText,
                      engine::TextAnchor::MiddleLeft, false);
    row.score = &Label(name + " Score", r, kLeft, {302, 0}, {140, 48}, "", 28.0f, style::kText,
                       engine::TextAnchor::MiddleRight, true);
    row.date = &Label(name + " Date", r, kRight, {-12, 0}, {170, 48}, "", 24.0f, style::kMuted,
                      engine::TextAnchor::MiddleRight, false);
    face.gameObject().SetActive(false);
    screen.worldRows.push_back(row);
  }
  screen.worldParts->SetActive(false);
  // Shared by both views and left active, as all rows start hidden. It covers 190 to 390, across
  // the first four rows, so it has to be hidden once rows are shown.
  screen.emptyNote = &Label("Leaderboard Empty", c, kTop, {0, -(kRowsTop + 40)}, {600, 200},
                            Texts::String(TextId::LeaderboardEmpty), 30.0f, style::kMuted,
                            engine::TextAnchor::MiddleCenter, false);
  // Starts 14 below the card and is 48 high, so it ends at cardHeight + 62, just where the name
  // row begins.
  screen.ownRank =
      &Label("Leaderboard Own Rank", screen.frame.content, kTop, {0, -(cardHeight + 14)}, {660, 48},
             "", 28.0f, style::kTitle, engine::TextAnchor::MiddleCenter, true);
  screen.ownRank->gameObject().SetActive(false);
  // The name row where the local view's sign-out is, and the picker's arrows below it.
  const float nameTop = cardHeight + 62;
  screen.nameRow =
      &Element("Leaderboard Name Row", screen.frame.content, kTop, {0, -nameTop}, {660, 76});
  engine::Transform* nr = &screen.nameRow->transform();
  Label("Leaderboard Name Label", nr, kLeft, {0, 0}, {200, 60}, Texts::String(TextId::WorldName),
        26.0f, style::kMuted, engine::TextAnchor::MiddleLeft, true);
  screen.nameText = &Label("Leaderboard Name", nr, kLeft, {200, 0}, {260, 60}, "", 32.0f,
                           style::kText, engine::TextAnchor::MiddleLeft, true);
  screen.nameChange =
      &PushButton("Leaderboard Name Change", nr, kRight, {0, 0}, {180, 70}, style::kBackButton,
                  Texts::String(TextId::WorldNameChange), 28.0f, 0.0f, style::kFlat);
  // Found by name, so this string must stay the button's name plus " Label"; the result is used at
  // once, and a rename on one side only would break it.
  screen.nameChangeLabel =
      engine::GameObject::Find("Leaderboard Name Change Label")->GetComponent<engine::Text>();
  screen.namePicker = &Element("Leaderboard Name Picker", screen.frame.content, kTop,
                               {0, -(nameTop + 88)}, {660, 80});
  engine::Transform* np = &screen.namePicker->transform();
  // Each entry carries the address of a field in screen, and the loop stores the new button
  // through it.
  const struct {
    const char* name;
    const char* glyph;
    float x;
    engine::Button** button;
  } arrows[] = {{"Left", "\xE2\x97\x80", -210, &screen.placeLeft},
                {"Up", "\xE2\x96\xB2", -70, &screen.letterUp},
                {"Down", "\xE2\x96\xBC", 70, &screen.letterDown},
                {"Right", "\xE2\x96\xB6", 210, &screen.placeRight}};
  // Steps of 140 with buttons 120 wide leave gaps of 20.
  for (const auto& a : arrows)
    *a.button = &PushButton(std::string("Leaderboard Name ") + a.name, np, kCenter, {a.x, 0},
                            {120, 76}, style::kBackButton, a.glyph, 30.0f, 0.0f, style::kFlat);
  screen.nameRule = &Label("Leaderboard Name Rule", screen.frame.content, kTop,
                           {0, -(nameTop + 168)}, {660, 44}, Texts::String(TextId::WorldNameRule),
                           24.0f, style::kMuted, engine::TextAnchor::MiddleCenter, false);
  screen.nameRow->SetActive(false);
  // Spans cardHeight + 74 to + 154 and so overlaps the name row (+ 62 to + 138); only one of the
  // two may be shown, and the name row is the one that starts hidden.
  screen.signOut = &PushButton("Leaderboard Sign Out", screen.frame.content, kTop,
                               {0, -(cardHeight + 74)}, {260, 80}, style::kBackButton,
                               Texts::String(TextId::SignOut), 30.0f, 0.0f, style::kFlat);
  return screen;
}

}  // namespace ld::scenes
