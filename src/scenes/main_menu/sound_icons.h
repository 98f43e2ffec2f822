#pragma once
// The sound toggle's two icons, drawn in code: a speaker with sound waves, and one struck out.
#include <memory>

#include "platform/engine/render.h"

namespace ld::scenes {

std::shared_ptr<const engine::Texture> SoundOnIcon();
std::shared_ptr<const engine::Texture> SoundOffIcon();

}  // namespace ld::scenes
