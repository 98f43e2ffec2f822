/*
 * Builds the gem shop's screen from the top down: two heading lines, a card for each entry of a
 * fixed table, then a play button under the last card. The shared frame comes first, since its
 * content column is the parent of all the rest. The play button gets no listener here; the caller
 * wires it through the returned pointer.
 */
#include "scenes/main_menu/store_screen.h"

#include "core/game_texts.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"
#include "services/advertising_system.h"

namespace ld::scenes {

namespace {

using namespace ui;
namespace style = menu_style;

// The ways a player earns gems, one row each, shown when a character costs more than they have.
struct WayToEarn {
  TextId title;
  TextId hint;
  // Must not be null: its first character is read to decide whether the badge label is made, and
  // an empty text leaves the label out.
  const char* badge;  // drawn beside the gem icon
};
constexpr WayToEarn kWays[] = {
    {TextId::ShopGemsOnTrack, TextId::ShopGemsOnTrackHint, ""},
    {TextId::ShopDailyWord, TextId::ShopDailyWordHint, "+500"},
    {TextId::ShopDoubleGems, TextId::ShopDoubleGemsHint, "x2"},
};
constexpr float kRowHeight = 150.0f;
constexpr float kRowGap = 18.0f;

}  // namespace

StoreScreen BuildStoreScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  StoreScreen screen;
  screen.frame = BuildScreenFrame("Store Screen", canvas, Texts::String(TextId::GemShop), switcher,
                                  {.balances = true});
  engine::Transform* content = screen.frame.content;

  Label("Store Need", content, kTop, {0, -10}, {kScreenContentWidth, 60},
        Texts::String(TextId::ShopNeedMoreGems), 40.0f, style::kText,
        engine::TextAnchor::MiddleCenter, true);
  Label("Store Hint", content, kTop, {0, -70}, {kScreenContentWidth, 44},
        Texts::String(TextId::ShopHowToEarn), 28.0f, style::kMuted,
        engine::TextAnchor::MiddleCenter, false);

  // Offsets go down from the top of the column: the cards sit at -140, -308 and -476, one card
  // height and one gap apart.
  float y = -140.0f;
  for (const WayToEarn& way : kWays) {
    auto& row = Panel("Store Way", content, kTop, {0, y}, {kScreenContentWidth, kRowHeight},
                      style::kCard, 28);
    engine::Transform* rt = &row.transform();
    GemIcon(rt, kLeft, {34, 8}, 64);
    if (*way.badge)
      Label("Store Way Badge", rt, kLeft, {20, -42}, {100, 36}, way.badge, 28.0f, kGoldColor,
            engine::TextAnchor::MiddleCenter, true);
    Label("Store Way Title", rt, kTopLeft, {136, -22}, {520, 50}, Texts::String(way.title), 36.0f,
          style::kText, engine::TextAnchor::MiddleLeft, true);
    // Where no real advert is shown (a desktop), doubling is a press of the game-over panel.
    const TextId hint = way.hint == TextId::ShopDoubleGemsHint && !AdvertisingSystem::ShowsAdverts()
                            ? TextId::ShopDoubleGemsHintNoAdvert
                            : way.hint;
    // The hint is picked once, as the screen is built, so a later change in what ShowsAdverts
    // returns does not alter this label.
    Label("Store Way Hint", rt, kTopLeft, {136, -76}, {520, 54}, Texts::String(hint), 26.0f,
          style::kMuted, engine::TextAnchor::UpperLeft, false);
    y -= kRowHeight + kRowGap;
  }

  // After three cards y is -644, which puts the button at -674; a further table entry would push
  // it down by another 168.
  screen.play = &PushButton("Store Play", content, kTop, {0, y - 30}, {420, 120}, style::kStart,
                            Texts::String(TextId::ShopRunForGems), 44.0f, 0.0f, style::kFlat);
  return screen;
}

}  // namespace ld::scenes
