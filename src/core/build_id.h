#pragma once
// The name of this build of the game's logic ("ld-" and 16 hex digits): the same for every program
// built from the same sources with the same compiler. A recorded run names the build that played
// it, since a run replays frame for frame only on that build.
#include <string_view>

namespace ld {

std::string_view BuildId();

}  // namespace ld
