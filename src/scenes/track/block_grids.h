#pragma once
// The obstacle blocks of the run, written as small grids. Each row is one block row across the
// three lanes, left lane first; the first row is the nearest to the runner. Cells:
//   .  nothing        T  a train car      S  a slanted train (a ramp onto the roofs)
//   B  a barricade (small or large, drawn at random: jump or roll)
//   G  nothing but a gem (centre lane only, since mirroring moves the side lanes)
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "track/item_type.h"

namespace ld::scenes {

struct BlockGrid {
  std::string_view name;
  std::vector<std::string_view> rows;
};

// The block of the first platform: an easy start with the centre lane free where the runner stands.
const BlockGrid& FirstBlockGrid();
// The blocks chosen from at random.
std::span<const BlockGrid> BlockGrids();

struct BlockColumns {
  std::vector<ItemType> left, center, right;
  std::vector<int> gemRows;  // rows with a gem in the centre lane
};
// The three lane columns of a grid ('G' reads as an empty cell with a gem).
BlockColumns ColumnsOf(const BlockGrid& grid);
ItemType ItemOf(char cell);

}  // namespace ld::scenes
