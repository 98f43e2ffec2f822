#include "scenes/game_play/game_play_scene.h"

#include "platform/engine/engine.h"
#include "scenes/track/track_scene.h"

namespace ld::scenes {

void BuildGamePlay() {
  // Placeholder until the run is built: a camera and the track.
  auto& camera = engine::CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().localPosition = {0.0f, 12.0f, -20.0f};
  camera.AddComponent<engine::Camera>();
  BuildTrack();
}

}  // namespace ld::scenes
