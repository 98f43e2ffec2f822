/*
 * Builds the upgrades screen and connects it to the store component that runs it. The frame is
 * made first, then the store, then three cards whose bar, price and duration pointers are written
 * straight into the store's fields. After that the buy buttons are bound to the store's methods by
 * name, and the store is given the coin text and the hidden notice. The store must exist before
 * the cards, because they fill its fields while they are being built.
 */
#include "scenes/main_menu/upgrades_screen.h"
#include "core/game_texts.h"

#include <string>

#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

using engine::TextAnchor;
using kit::Rgb;
using namespace ui;
namespace style = menu_style;

// Three cards with two gaps take 3 * 238 + 2 * 18 = 750 of the column's height.
constexpr glm::vec2 kCardSize{660, 238};
constexpr float kCardGap = 18.0f;
constexpr glm::vec2 kBarSize{380, 34};

// What differs between the cards. The name only labels the objects (\"Magnet Card\", \"Buy
// Magnet\"), and the one colour serves both the sign and the bar's fill, so the two match.
struct TrackFace {
  const char* name;
  TextId title;
  TextId hint;
  glm::vec4 color;
};

// One track's card: sign, title and hint, the five-level bar, the price and the buy button.
engine::Button& TrackCard(engine::Transform* content, int track, const TrackFace& face,
                          engine::Image*& bar, engine::Text*& price, engine::Text*& duration) {
  // Tracks 0, 1 and 2 land at 0, -256 and -512. The same number also selects the sign in
  // PowerUpIcon, so reordering the cards by number changes their signs too.
  const float y = -static_cast<float>(track) * (kCardSize.y + kCardGap);
  auto& card =
      Panel(std::string(face.name) + " Card", content, kTop, {0, y}, kCardSize, style::kCard, 30);
  engine::Transform* c = &card.transform();
  auto& icon = Panel("Icon", c, kTopLeft, {22, -22}, {96, 96}, Rgb(0x10182e), 22);
  PowerUpIcon(&icon.transform(), kCenter, {0, 0}, 96.0f, track, face.color);
  Label("Title", c, kTopLeft, {138, -20}, {300, 50}, Texts::String(face.title), 40, style::kText,
        TextAnchor::MiddleLeft, true);
  Label("Hint", c, kTopLeft, {138, -66}, {500, 34}, Texts::String(face.hint), 22, style::kMuted,
        TextAnchor::MiddleLeft, false);

  // The bar: a dark track, the fill, and four notches that split it into five levels.
  auto& back =
      Panel("Level Track", c, glm::vec2(0.0f, 0.0f), {24, 30}, kBarSize, Rgb(0x0e1426), 12);
  // Full width from the left edge of the dark track; the level is meant to show through the
  // horizontal fill, not through the size. No fill amount is set here.
  bar = &Panel("Level Bar", &back.transform(), kLeft, {0, 0}, kBarSize, face.color, 12);
  bar->fillMethod = engine::FillMethod::Horizontal;
  // Starts at 1 because the bar's left end needs no notch. With five levels the boundaries are 76
  // apart, and taking off 2 centres each 4 wide notch on its boundary: 74, 150, 226 and 302. The
  // notches have the dark track's colour, so they read as gaps in the fill.
  for (int i = 1; i < _StoreManagers::kLevels; ++i)
    Panel("Notch", &back.transform(), kLeft,
          {kBarSize.x * static_cast<float>(i) / _StoreManagers::kLevels - 2.0f, 0}, {4, kBarSize.y},
          Rgb(0x0e1426));
  // Over the bar: the word for it on the left, the power-up's time now and after the next level
  // on the right.
  Label("Level Caption", c, glm::vec2(0.0f, 0.0f), {24, 70}, {130, 30},
        Texts::String(TextId::UpgradeLevel), 22, style::kMuted, TextAnchor::MiddleLeft, true);
  duration = &Label("Duration", c, glm::vec2(0.0f, 0.0f), {154, 70}, {250, 30}, "", 24,
                    style::kText, TextAnchor::MiddleRight, true);

  auto& buy = PushButton(std::string("Buy ") + face.name, c, glm::vec2(1.0f, 0.0f), {-24, 24},
                         {214, 120}, Rgb(0x27ae60), "", 34, 0.0f, style::kFlat);
  Label("Buy Label", &buy.transform(), kTop, {0, -8}, {200, 44}, Texts::String(TextId::Buy), 36,
        style::kText, TextAnchor::MiddleCenter, true);
  CoinIcon(&buy.transform(), glm::vec2(0.0f, 0.0f), {18, 14}, 40);
  price = &Label("Price", &buy.transform(), glm::vec2(1.0f, 0.0f), {-16, 10}, {140, 48}, "500", 36,
                 kGoldColor, TextAnchor::MiddleRight, true);
  return buy;
}

}  // namespace

UpgradesScreen BuildUpgradesScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  UpgradesScreen screen;
  screen.frame = BuildScreenFrame("Upgrades Screen", canvas, Texts::String(TextId::Upgrades),
                                  switcher, {.balances = true});
  engine::Transform* content = screen.frame.content;

  // The store lives on an object of its own, active from the menu's start, so it writes its
  // level 0 the first time the menu is shown, whether or not this screen is opened.
  auto& store = engine::CreateObject("_StoreManagers").AddComponent<_StoreManagers>();
  screen.store = &store;
  // The order must agree with the track numbers and the store fields passed to TrackCard below.
  const TrackFace faces[] = {
      {"Magnet", TextId::UpgradeMagnet, TextId::UpgradeMagnetHint, kMagnetColor},
      {"Jetpack", TextId::UpgradeFlights, TextId::UpgradeFlightsHint, kFlightColor},
      {"Multiplier", TextId::UpgradeMultiplier, TextId::UpgradeMultiplierHint, kMultiplierColor},
  };
  // The last three arguments are references to the store's own pointers, so the call itself does
  // the wiring. A field from another track would compile just as well and show one upgrade's
  // values on another's card. For the flights, the field that holds the bar is JetPack.
  screen.buyMagnet =
      &TrackCard(content, 0, faces[0], store.MagnetBar, store.MagnetText, store.MagnetDurationText);
  screen.buyJetPack =
      &TrackCard(content, 1, faces[1], store.JetPack, store.JetPackText, store.JetPackDurationText);
  screen.buyMultiplier = &TrackCard(content, 2, faces[2], store.DoubleCoinsBar,
                                    store.MultiplierText, store.MultiplierDurationText);
  store.payablePriceColor = kGoldColor;
  store.unpayablePriceColor = Rgb(0x8a7a4a);
  // Methods are given as text, so renaming one in the store means changing its string here as
  // well.
  screen.buyMagnet->AddListener(store, "BuyMagnet");
  screen.buyJetPack->AddListener(store, "BuyJetPack");
  screen.buyMultiplier->AddListener(store, "Buy_Score_multiplier");
  // The frame has this text only because it was built with balances on; without them the pointer
  // would be null.
  store.coinsText = screen.frame.coins;

  auto& notice =
      Panel("Not Enough Coins", content, kCenter, {0, 60}, {560, 150}, Rgb(0xb91c1c), 32);
  Label("Notice Text", &notice.transform(), kCenter, {0, 18}, {540, 60},
        Texts::String(TextId::NotEnoughCoins), 44, style::kText, TextAnchor::MiddleCenter, true);
  Label("Notice Hint", &notice.transform(), kCenter, {0, -36}, {540, 40},
        Texts::String(TextId::NotEnoughCoinsHint), 26, Rgb(0xfecaca), TextAnchor::MiddleCenter,
        false);
  // Starts hidden. The store keeps the notice's object in _Store, and with it the means to show
  // the notice.
  notice.gameObject().SetActive(false);
  store._Store = &notice.gameObject();
  return screen;
}

}  // namespace ld::scenes
