#include "scenes/main_menu/menu_character_model.h"

#include <string>

#include "core/selected_character.h"
#include "platform/engine/animation.h"
#include "platform/engine/physics.h"
#include "scenes/characters/character_roster.h"
#include "scenes/characters/character_wardrobe.h"
#include "scenes/game_play/runner_figure.h"
#include "scenes/game_play/scene_kit.h"
#include "track/my_button_script.h"

namespace ld::scenes {

namespace {

// On the menu's strip of track, far enough down it (18 units in front of the camera) that the
// figure's feet stand above the mission lines' card and, a tenth smaller than in the run, its cap
// stays under the daily word: the band between the two cards is all the screen has for it.
constexpr glm::vec3 kStand{0.0f, 0.0f, 8.0f};
constexpr float kStandScale = 0.9f;

}  // namespace

void MenuCharacterModel::OnEnable() {
  const std::size_t selected = SelectedCharacterSlot(figures.size());
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i]) figures[i]->SetActive(i == selected);
}

engine::GameObject& BuildMenuCharacterModel(MenuScreenSwitcher& switcher) {
  engine::GameObject& root = kit::Node("Menu Character", nullptr, kStand, {0.0f, 180.0f, 0.0f});
  root.transform().localScale = glm::vec3(kStandScale);
  auto& model = root.AddComponent<MenuCharacterModel>();
  CharacterWardrobe& wardrobe = CharacterWardrobe::Get();
  std::vector<PosedFigure> posed;
  for (int i = 0; i < CharacterCount(); ++i) {
    std::string prefix = "Menu";
    prefix += std::to_string(i);
    prefix += '_';
    posed.push_back({prefix, CharacterStyle(i)});
    engine::GameObject& figure =
        BuildFigure(prefix, posed.back().style, wardrobe.MaterialOf(i), &root.transform());
    model.figures.push_back(&figure);
  }
  auto& clips = root.AddComponent<engine::Animation>();
  clips.speed = 0.55f;
  for (auto& clip : BuildRunnerClips(posed))
    if (clip->name == "Run") clips.AddClip(clip);
  clips.Play("Run");
  // The press lands on a box round the figure.
  auto& box = root.AddComponent<engine::Collider>();
  box.isTrigger = true;
  box.center = {0.0f, 1.2f, 0.0f};
  box.size = {1.4f, 2.4f, 1.0f};
  auto& button = root.AddComponent<MyButtonScript>();
  button.scriptToCall = &switcher;
  button.methodToInvoke = "ShowCharacters";
  return root;
}

}  // namespace ld::scenes
