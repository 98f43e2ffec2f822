#pragma once
// The two playable characters as low-poly figures (boxes and spheres hung on named bones) and the
// runner's clips, which pose those bones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/animation.h"
#include "platform/engine/engine.h"

namespace ld::scenes {

struct FigureStyle {
  glm::vec4 skin;
  glm::vec4 top;   // jacket
  glm::vec4 trim;  // jacket stripe
  glm::vec4 legs;
  glm::vec4 shoes;
  glm::vec4 hair;
  bool cap = false;  // a cap with a visor, else long hair with a ponytail
  glm::vec4 cap_color{1.0f};
};

FigureStyle CharacterStyle(int index);  // 0 or 1

// Builds a figure under `parent`; every bone is named `prefix` + bone name (so that two figures
// can share one clip player). Returns the figure's root.
engine::GameObject& BuildFigure(const std::string& prefix, const FigureStyle& style,
                                engine::Transform* parent);

// The runner's twelve clips, each with tracks for the bones of every prefix given.
std::vector<std::shared_ptr<const engine::AnimationClip>> BuildRunnerClips(
    const std::vector<std::string>& prefixes);
// A looping cheer for the game-over screen's figure.
std::shared_ptr<const engine::AnimationClip> BuildCheerClip(const std::string& prefix);

}  // namespace ld::scenes
