#pragma once
// The moving props of the platform templates: wind wheels and flowers on the open line, a sliding
// sign and birds at the station, a hammer over the right lane and posters in town, a flock over
// the yard, and the pulsing marker under every gem. All of them stand beside the lanes or high
// above the trains' roofs, so none hides an obstacle or a pickup.
#include "platform/engine/engine.h"
#include "scenes/track/track_look.h"

namespace ld::scenes {

void AddOpenLineProps(const TrackLook& look, engine::Transform* platform);
void AddStationProps(const TrackLook& look, engine::Transform* platform);
void AddTownProps(const TrackLook& look, engine::Transform* platform);
void AddYardProps(const TrackLook& look, engine::Transform* platform);
// A ring on the ground under a gem that pulses while the gem is there (it goes with the gem).
void AddGemMarker(const TrackLook& look, engine::GameObject& gem);

}  // namespace ld::scenes
