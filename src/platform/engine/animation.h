#pragma once
// Clip players. A clip poses the bones (descendant objects found by name) of its object over time
// by keyframes of local rotation (Euler degrees) and, optionally, local position. The engine
// advances every playing clip in the clip stage of the frame and writes the pose into the bones'
// transforms, which is what the renderer draws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ld::engine {

struct BoneKey {
  float time = 0.0f;
  glm::vec3 eulerDegrees{0.0f};
  glm::vec3 position{0.0f};  // used when the track has positions
};

struct BoneTrack {
  std::string bone;
  bool hasPosition = false;
  std::vector<BoneKey> keys;  // sorted by time; linear interpolation between keys
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<BoneTrack> tracks;
};

class Animation : public Component {
 public:
  float speed = 1.0f;
  // Seconds over which Play blends from the pose the bones hold into the new clip, so a jump or a
  // roll does not snap in; 0 snaps.
  float crossFade = 0.0f;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning (also when it is already playing). An unknown name is logged
  // and changes nothing; returns false then.
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  std::string_view currentClip() const;  // the last clip played, empty if none
  float currentTime() const { return time_; }

  // Engine: advance by dt and pose the bones. A clip that does not loop stops at its end, holding
  // its last pose.
  void Advance(float dt);

 private:
  void ResolveBones();
  void Pose();

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  const AnimationClip* current_ = nullptr;
  std::vector<Ref<GameObject>> bones_;  // the current clip's bones, one per track, found on Play
  // The pose each bone held when the clip was played, blended out over crossFade.
  struct HeldPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
  };
  std::vector<HeldPose> held_;
  float fadeLeft_ = 0.0f;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace ld::engine
