#pragma once
// The scene "sample": not part of the game's flow, a runnable smoke test of the stack. Lit shapes
// on a curved ground under fog, a Chinese title, a button that beeps and counts its presses, a fill
// bar, particles, 3D text and a tweened object.
namespace ld::scenes {

void BuildSample();

}  // namespace ld::scenes
