#pragma once
// The characters' jacket materials and the outfits' textures, made once per application run and
// kept across scene loads: the menu's models and the run's figures paint with the same material,
// so the outfit on the character screen is the outfit in the run.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/render.h"

namespace ld::scenes {

class CharacterWardrobe : public engine::Component {
 public:
  static inline CharacterWardrobe* instance = nullptr;

  // By character number: its jacket material, whose main texture is the outfit it wears.
  std::vector<std::shared_ptr<engine::Material>> playerMaterial;
  // By outfit number.
  std::vector<std::shared_ptr<const engine::Texture>> dressTexture;

  // The live wardrobe, made (on a kept object) by the first scene that asks.
  static CharacterWardrobe& Get();

  // The jacket material of a character (a plain one for a number out of range).
  std::shared_ptr<engine::Material> MaterialOf(int character);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ld::scenes
