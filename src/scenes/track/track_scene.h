#pragma once
// The track of the run scene: platform templates, obstacle blocks, pools and their templates.
namespace ld::scenes {

// Builds the track's managers and templates into the current engine (called by the run scene).
void BuildTrack();

}  // namespace ld::scenes
