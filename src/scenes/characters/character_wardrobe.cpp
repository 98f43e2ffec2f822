/*
 * Builds one texture per outfit and one jacket material per character on the first request, keeps
 * them on an object that outlives scene loads, and hands the same material to each caller asking
 * for a valid character number.
 */
#include "scenes/characters/character_wardrobe.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "scenes/characters/character_roster.h"
#include "scenes/characters/outfit_textures.h"

namespace ld::scenes {

CharacterWardrobe& CharacterWardrobe::Get() {
  if (instance) return *instance;
  engine::GameObject& object = engine::CreateObject("Character Wardrobe");
  engine::DontDestroyOnLoad(object);
  CharacterWardrobe& wardrobe = object.AddComponent<CharacterWardrobe>();
  // Textures come first, in outfit order: the materials below index this list by firstOutfit,
  // without a bounds check.
  for (const OutfitEntry& outfit : Outfits())
    wardrobe.dressTexture.push_back(MakeOutfitTexture(outfit));
  for (const CharacterEntry& character : Characters()) {
    auto material = std::make_shared<engine::Material>("Jacket " + std::string(character.name));
    material->mainTexture = wardrobe.dressTexture[static_cast<std::size_t>(character.firstOutfit)];
    wardrobe.playerMaterial.push_back(std::move(material));
  }
  instance = &wardrobe;  // at once: the builder asking goes on using it before Awake runs
  return wardrobe;
}

std::shared_ptr<engine::Material> CharacterWardrobe::MaterialOf(int character) {
  if (character >= 0 && static_cast<std::size_t>(character) < playerMaterial.size())
    return playerMaterial[static_cast<std::size_t>(character)];
  // Each call makes a new plain material, so a change to it reaches no other caller.
  engine::LogWarning("CharacterWardrobe",
                     "no material for character " + std::to_string(character) + "; a plain one");
  return std::make_shared<engine::Material>("Jacket");
}

void CharacterWardrobe::Awake() {
  instance = this;
}

void CharacterWardrobe::OnDestroy() {
  // Destroying a duplicate leaves the live pointer alone; after the live one goes, Get builds
  // afresh.
  if (instance == this) instance = nullptr;
}

}  // namespace ld::scenes
