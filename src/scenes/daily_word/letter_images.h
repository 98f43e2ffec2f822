#pragma once
// The letter tiles of the word row: a rounded square with the capital letter, grey while the
// letter is missing and green once it is collected.
#include <memory>

#include "platform/engine/render.h"

namespace ld::scenes {

std::shared_ptr<const engine::Texture> GreyLetterImage(char letter);
std::shared_ptr<const engine::Texture> GreenLetterImage(char letter);

}  // namespace ld::scenes
