#pragma once
// The run scene "Game Play" (build index 1).
namespace ld::scenes {

// Builds the run scene into the current engine: runner, camera, HUD, managers and the track.
void BuildGamePlay();

}  // namespace ld::scenes
