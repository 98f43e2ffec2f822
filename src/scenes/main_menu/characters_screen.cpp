#include "scenes/main_menu/characters_screen.h"
#include "core/game_texts.h"

#include <string>

#include "platform/engine/animation.h"
#include "scenes/characters/character_roster.h"
#include "scenes/characters/character_wardrobe.h"
#include "scenes/game_play/runner_figure.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/main_menu/outfit_button.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

using namespace ui;

// Where the menu camera (4 up, 10 back, looking 12 degrees down) sees the band between the name
// and the outfit panel: the model stands there on the menu's strip of track, a third bigger than in
// a run; the waiting models stand out of the picture on either side, far enough out for a wide
// desktop window too (a 21:9 one sees 13.5 units to either side here).
constexpr glm::vec3 kCenter3d{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kLeft3d{-16.0f, 0.15f, 0.0f};
constexpr glm::vec3 kRight3d{16.0f, 0.15f, 0.0f};
constexpr float kModelScale = 1.3f;

// Reference pixels from the top of the screen.
constexpr float kNameY = -350.0f;
constexpr float kOutfitTitleY = -905.0f;
constexpr float kSwatchY = -960.0f;
constexpr float kSwatch = 94.0f;
constexpr float kSwatchGap = 12.0f;

engine::Text& LabelOf(engine::Button& button) {
  return *button.transform()
              .Find(button.gameObject().name + " Label")
              ->gameObject()
              .GetComponent<engine::Text>();
}

// The models of every character in a running loop, each in its jacket material (the outfit).
engine::GameObject& BuildModels(PlayerSelection& selection) {
  engine::GameObject& stage = kit::Node("Character Models", nullptr, {0, 0, 0});
  CharacterWardrobe& wardrobe = CharacterWardrobe::Get();
  for (int i = 0; i < CharacterCount(); ++i) {
    std::string prefix = "M";
    prefix += std::to_string(i);
    prefix += '_';
    engine::GameObject& model =
        kit::Node("Character Model " + std::to_string(i), &stage.transform(), kLeft3d,
                  {0.0f, 180.0f, 0.0f});  // facing the camera
    model.transform().localScale = glm::vec3(kModelScale);
    BuildFigure(prefix, CharacterStyle(i), wardrobe.MaterialOf(i), &model.transform());
    auto& clips = model.AddComponent<engine::Animation>();
    clips.speed = 0.55f;  // an easy jog on the spot
    for (auto& clip : BuildRunnerClips({{prefix, CharacterStyle(i)}}))
      if (clip->name == "Run") clips.AddClip(clip);
    clips.Play("Run");
    selection._Player.push_back(&model);
  }
  return stage;
}

}  // namespace

CharactersScreen BuildCharactersScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher,
                                       engine::GameObject* store) {
  CharactersScreen screen;
  screen.frame = BuildScreenFrame("Characters Screen", canvas, Texts::String(TextId::Characters),
                                  switcher, {.balances = true});
  engine::GameObject& root = *screen.frame.root;
  engine::Transform* rt = &root.transform();
  // The model stands in the 3D stage behind this panel: the backdrop is let thin so it shows.
  if (engine::Transform* backdrop = rt->Find("Characters Screen Backdrop"))
    if (auto* image = backdrop->gameObject().GetComponent<engine::Image>()) image->color.a = 0.35f;

  auto& selection = root.AddComponent<PlayerSelection>();
  screen.selection = &selection;
  selection.CharacterSelection = &root;
  selection.Store = store;
  selection.screens = &switcher;
  selection.coinsText = screen.frame.coins;
  selection.gemsText = screen.frame.gems;
  selection.CenterPoint = kCenter3d;
  selection.LeftPoint = kLeft3d;
  selection.RightPoint = kRight3d;
  engine::GameObject& models = BuildModels(selection);
  selection.modelStage = &models;

  CharacterWardrobe& wardrobe = CharacterWardrobe::Get();
  selection.playerMaterial = wardrobe.playerMaterial;
  selection.player_Dress_Texture = wardrobe.dressTexture;
  for (const CharacterEntry& c : Characters()) {
    selection._playerNames.emplace_back(c.name);
    selection.Player_Price.push_back(c.price);
    selection._ownDress.push_back(c.firstOutfit);
  }
  for (const OutfitEntry& o : Outfits()) selection.dress_price.push_back(o.price);
  selection.isBuy = DefaultOwnedCharacters();
  selection.newDress = DefaultOwnedOutfits();

  // The name, on a card so it reads over the 3D stage.
  Panel("Character Name Card", rt, kTop, {0, kNameY + 4.0f}, {420, 84}, menu_style::kCard, 24.0f);
  selection.PlayerNameText = &Label("Character Name", rt, kTop, {0, kNameY}, {400, 80}, "", 54.0f,
                                    menu_style::kText, engine::TextAnchor::MiddleCenter, true);
  // A character not owned yet: a lock at the left of its name, its price on the main button.
  engine::Image& lockBadge =
      Panel("Character Lock", rt, kTop, {-170, kNameY + 4.0f}, {64, 64}, kit::Rgb(0x10182e), 32.0f);
  LockIcon(&lockBadge.transform(), kCenter, {0, 0}, 46.0f);
  selection.characterLock = &lockBadge.gameObject();

  // Paging, at the sides of the model: placed from the middle (at a phone's edges), so that a
  // landscape window keeps them by the model rather than out at the screen's edges.
  screen.previous = &PushButton("Previous Character", rt, kCenter, {-284, 40}, {104, 150},
                                menu_style::kNav, "<", 70.0f, 0.0f, menu_style::kFlat);
  screen.next = &PushButton("Next Character", rt, kCenter, {284, 40}, {104, 150}, menu_style::kNav,
                            ">", 70.0f, 0.0f, menu_style::kFlat);
  screen.previous->AddListener(selection, "Previous");
  screen.next->AddListener(selection, "Next");

  // Each character's outfit panel: a card with its swatches, each the outfit's own cloth.
  Label("Outfits Title", rt, kTop, {0, kOutfitTitleY}, {400, 50}, Texts::String(TextId::Outfits),
        34.0f, menu_style::kMuted, engine::TextAnchor::MiddleCenter, true);
  for (int c = 0; c < CharacterCount(); ++c) {
    engine::Image& card = Panel("Outfit Panel " + std::to_string(c), rt, kTop, {0, kSwatchY},
                                {kScreenContentWidth, kSwatch + 30.0f}, menu_style::kCard, 24.0f);
    engine::Transform* ct = &card.transform();
    const std::vector<int> dresses = OutfitsOf(c);
    const float width = static_cast<float>(dresses.size()) * (kSwatch + kSwatchGap) - kSwatchGap;
    for (std::size_t k = 0; k < dresses.size(); ++k) {
      const int d = dresses[k];
      const float x = -width / 2 + kSwatch / 2 + static_cast<float>(k) * (kSwatch + kSwatchGap);
      // The marker of the chosen outfit: a white ring round its swatch (a panel behind it).
      engine::Image& mark = Panel("Outfit " + std::to_string(d) + " Mark", ct, kCenter, {x, 0},
                                  {kSwatch + 12.0f, kSwatch + 12.0f}, glm::vec4(1.0f), 24.0f);
      engine::Button& swatch =
          PushButton("Outfit " + std::to_string(d), ct, kCenter, {x, 0}, {kSwatch, kSwatch},
                     glm::vec4(1.0f), "", 20.0f, 0.0f, {.cornerRadius = 18.0f, .lip = false});
      swatch.GetComponent<engine::Image>()->sprite =
          wardrobe.dressTexture[static_cast<std::size_t>(d)];
      auto& pick = swatch.gameObject().AddComponent<OutfitButton>();
      pick.selection = &selection;
      pick.index = d;
      swatch.AddListener(pick, "Choose");
      const auto at = static_cast<std::size_t>(d);
      if (selection.dressMarks.size() <= at) selection.dressMarks.resize(at + 1, nullptr);
      if (selection.dressLocks.size() <= at) selection.dressLocks.resize(at + 1, nullptr);
      selection.dressMarks[at] = &mark.gameObject();
      // A small lock in the corner of an outfit not owned yet.
      engine::Image& badge = Panel("Outfit Lock Badge", &swatch.transform(), {1.0f, 1.0f}, {-4, -4},
                                   {36, 36}, kit::Rgb(0x10182e, 0.85f), 18.0f);
      LockIcon(&badge.transform(), kCenter, {0, 0}, 26.0f);
      selection.dressLocks[at] = &badge.gameObject();
    }
    selection._DressPanel.push_back(&card.gameObject());
    selection._dressesOfPlayer.emplace_back(dresses.begin(), dresses.end());
  }

  // The main button: a price with the gem icon, or "开始".
  screen.buy = &PushButton("Character Buy Button", rt, kBottom, {0, 56}, {460, 132},
                           menu_style::kStart, Texts::String(TextId::Start), 58.0f);
  screen.buy->AddListener(selection, "BuyPlayer");
  selection.PriceButtonText = &LabelOf(*screen.buy);
  engine::Image& icon = Panel("Character Price Gem", &screen.buy->transform(), kLeft, {70, 2},
                              {64, 64}, glm::vec4(0.0f));
  GemIcon(&icon.transform(), kCenter, {0, 0}, 56.0f);
  selection.coinImage = &icon;
  selection.payablePriceColor = LabelOf(*screen.buy).color;
  selection.unpayablePriceColor = kit::Rgb(0x9fd9b0);
  return screen;
}

}  // namespace ld::scenes
