#pragma once
// The cloth of every outfit as a small texture made in code: a base colour with a pattern. The
// texture is named after the outfit so that a material's texture tells which outfit it shows.
#include <memory>

#include "platform/engine/render.h"
#include "scenes/characters/character_roster.h"

namespace ld::scenes {

std::shared_ptr<const engine::Texture> MakeOutfitTexture(const OutfitEntry& outfit);

}  // namespace ld::scenes
