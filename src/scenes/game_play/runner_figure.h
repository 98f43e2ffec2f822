#pragma once
// The playable characters as low-poly figures (boxes and spheres hung on named bones) and the
// runner's clips, which pose those bones. Each character has its own build (leg length, width,
// head size, body shape, headwear), and every clip is posed for each build: the hips ride at the
// height of that character's legs and the arms swing by its own gait.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace ld::scenes {

enum class Headwear { Cap, Ponytail, Beanie };

struct FigureStyle {
  glm::vec4 skin;
  glm::vec4 trim;  // sleeves, backpack, hair band
  glm::vec4 legs;
  glm::vec4 shoes;
  glm::vec4 hair;
  glm::vec4 hat{1.0f};  // cap or beanie
  Headwear headwear = Headwear::Cap;
  float legLength = 1.0f;  // scales thighs, shins and the hips' height in every clip
  float bodyWidth = 1.0f;  // torso and shoulders
  float headSize = 1.0f;
  bool roundBody = false;  // a rounded belly instead of a box torso
  bool backpack = false;
  float armSwing = 1.0f;  // how far the arms swing in the run
  float lean = 0.0f;      // extra forward lean of the run, degrees
};

// One look per character number (see character_roster.h); out-of-range numbers get character 0.
FigureStyle CharacterStyle(int index);

// Builds a figure under `parent`; every bone is named `prefix` + bone name (so that several figures
// can share one clip player). The torso and upper arms wear `jacket` (the character's outfit
// material). Returns the figure's root.
engine::GameObject& BuildFigure(const std::string& prefix, const FigureStyle& style,
                                std::shared_ptr<engine::Material> jacket,
                                engine::Transform* parent);

// A figure a clip poses: the bone prefix and the build it is posed for.
struct PosedFigure {
  std::string prefix;
  FigureStyle style;
};

// The runner's twelve clips, each with tracks for the bones of every figure given.
std::vector<std::shared_ptr<const engine::AnimationClip>> BuildRunnerClips(
    const std::vector<PosedFigure>& figures);
// A looping cheer for the game-over screen's figure.
std::shared_ptr<const engine::AnimationClip> BuildCheerClip(const PosedFigure& figure);

// How long the runner's model blends from one clip into the next.
inline constexpr float kRunnerCrossFade = 0.08f;

}  // namespace ld::scenes
