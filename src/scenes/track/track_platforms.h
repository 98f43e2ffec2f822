#pragma once
// The platform templates of the chain and the block templates placed on them.
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_models.h"

namespace ld::scenes {

// Open line, station, yard (with alternative side tracks re-rolled on every move), town.
std::vector<engine::ObjectTemplate> PlatformTemplates(LookPtr look);

// A block template from a grid: its BlockScript columns, the coin rows' component, its gems and the
// removal at its far end once passed.
engine::ObjectTemplate BlockTemplate(const BlockGrid& grid, LookPtr look);

}  // namespace ld::scenes
