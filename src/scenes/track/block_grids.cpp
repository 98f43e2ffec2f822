#include "scenes/track/block_grids.h"

namespace ld::scenes {

namespace {

// Every block leaves a way through for a runner who reacts in time: a free row (or a roof) to
// change lanes on before each train, barricades that are jumped or rolled, ramps where a wall of
// trains can only be crossed on the roofs.
const std::vector<BlockGrid> kBlocks = {
    {"Side Trains", {"T..", "T..", ".G.", "..T", "..T"}},
    {"Ramp To Roofs", {"S..", "T.T", "TTT", "T.T", "..."}},
    {"Barricade Rows", {"B.B", "...", ".B.", "...", "BBB"}},
    {"Zigzag", {"TT.", ".G.", ".TT", "...", "TT."}},
    {"Long Train", {"T.B", "T..", "T.B", "TG.", "T.."}},
    {"Corridor", {"T.T", "T.T", "TBT", "T.T", "TGT"}},
    {"Centre Ramp", {".S.", ".T.", "BTB", ".TT", "..T"}},
    {"Mixed", {"...", "T.S", "T.T", "..T", "BG."}},
    {"Slalom", {"B..", ".B.", "..B", ".B.", "B.."}},
    {"Double Ramp", {"S.S", "T.T", "TBT", "T.T"}},
    {"Roof Wall", {"TTS", "TTT", "..T", "BGT"}},
    {"Short Trains", {"T..", ".B.", "..T", "B..", ".T."}},
    {"Gem Corridor", {"T.T", ".G.", "T.T", ".G."}},
    {"Split", {".T.", ".T.", "B.B", ".T.", ".T."}},
};

const BlockGrid kFirst = {"First Block", {"...", ".G.", "B..", "..T", "..T"}};

}  // namespace

const BlockGrid& FirstBlockGrid() {
  return kFirst;
}
std::span<const BlockGrid> BlockGrids() {
  return kBlocks;
}

ItemType ItemOf(char cell) {
  switch (cell) {
    case 'T':
      return ItemType::Train;
    case 'S':
      return ItemType::SlantTrain;
    case 'B':
      return ItemType::Barigade;
    default:
      return ItemType::None;
  }
}

BlockColumns ColumnsOf(const BlockGrid& grid) {
  BlockColumns c;
  for (int r = 0; r < static_cast<int>(grid.rows.size()); ++r) {
    const std::string_view row = grid.rows[static_cast<size_t>(r)];
    c.left.push_back(ItemOf(row.size() > 0 ? row[0] : '.'));
    c.center.push_back(ItemOf(row.size() > 1 ? row[1] : '.'));
    c.right.push_back(ItemOf(row.size() > 2 ? row[2] : '.'));
    if (row.size() > 1 && row[1] == 'G') c.gemRows.push_back(r);
  }
  return c;
}

}  // namespace ld::scenes
