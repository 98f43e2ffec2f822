#pragma once
// Sizes of the track's pieces, in world units. Lanes are 3 apart; the runner's mover is 1 wide and
// 2 tall, jumps about 6.7 high and steps onto ledges up to 0.6 high.
namespace ld::scenes::track {

inline constexpr float kCellLength = 20.0f;  // one train car, one block row
inline constexpr float kBlockGap = 20.0f;    // from a block's origin to its first row
inline constexpr int kMaxBlockRows = 5;
inline constexpr float kPlatformLength = kBlockGap + kMaxBlockRows * kCellLength + 20.0f;
inline constexpr float kTrackWidth = 11.0f;

// Too tall to jump onto (6.7 + 0.6 step < 7.5): the roofs are reached by the ramps only.
inline constexpr float kTrainHeight = 7.5f;
inline constexpr float kTrainWidth = 2.7f;
// The deadly and the sideways volumes stop this far below the roof, so that a runner on the roof,
// or one the mover lifts onto it, never touches them.
inline constexpr float kTriggerBelowRoof = 0.7f;
inline constexpr float kSideTriggerWidth = 0.2f;
inline constexpr float kFrontTriggerDepth = 0.5f;

inline constexpr float kSmallBarrierHeight = 2.0f;  // jumped over
inline constexpr float kLargeBarrierBottom = 0.5f;  // touched standing or jumping; rolled under
inline constexpr float kLargeBarrierTop = 7.5f;
inline constexpr float kBarrierWidth = 2.8f;

inline constexpr float kCoinHeight = 1.2f;  // of the coin's visible part above its root
inline constexpr float kGemHeight = 1.4f;

}  // namespace ld::scenes::track
