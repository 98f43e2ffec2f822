#pragma once
// One obstacle block: three lane columns of cells laid along the track from the block's origin. At
// start-up the block is mirrored left-to-right at random and its cells are filled from the pools;
// runs of train cars in a column share one colour.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "track/item_type.h"

namespace ld {

class BlockScript : public engine::Component {
 public:
  std::vector<ItemType> leftLaneItem;
  std::vector<ItemType> centerLaneItem;
  std::vector<ItemType> rightLaneItem;
  float initialTrainGap = 20.0f;
  float trainLength = 20.0f;
  std::string currentTrainType;  // "", "Red" or "Green"

  void Start() override;

  // Mirrors at random, then fills the cells. Runs once per placement of the block: at its first
  // start, or again when the block manager reuses a passed block.
  void StartUp();
  void PopulateBlocks();
  void PopulateAColumn(const std::vector<ItemType>& data, int lanePos);
  void CreateTrain(int i, int lanePos);
  void CreateSlantTrain(int i, int lanePos);
  void CreateBarigade(int i, int lanePos);

  // World position of cell i of a lane.
  glm::vec3 CellPosition(int i, int lanePos) const;
  // Length of the block along z, from its origin to the end of its last row.
  float length() const;
  bool startedUp() const { return startedUp_; }

 private:
  bool startedUp_ = false;
};

// x of a lane from the live GameManager; the default lanes when there is none or the lane is out of
// range (logged).
float LaneX(int lane);

}  // namespace ld
