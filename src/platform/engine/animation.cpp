/*
 * Plays keyframed clips onto bones. Play picks a clip by name, resolves one bone per track,
 * remembers the pose those bones hold and writes the first pose; Advance then moves the clock,
 * wraps or ends the clip and poses again. Tracks, resolved bones and held poses share one index,
 * so whatever changes the current clip has to resolve its bones again before the next pose.
 */
#include "platform/engine/animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "Animation";

// The key pair around t, blended linearly; before the first key the first, after the last the last.
BoneKey Sample(const std::vector<BoneKey>& keys, float t) {
  // A single key is caught by the two end tests, so the search below has at least two keys and can
  // start at index 1.
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  if (t >= keys.back().time) return keys.back();
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const BoneKey& a = keys[i - 1];
  const BoneKey& b = keys[i];
  const float span = b.time - a.time;
  // With keys at 1.0 and 1.5 and t = 1.2, f is 0.2 / 0.5 = 0.4, so a turn from 0 to 90 degrees
  // gives 36.
  const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  BoneKey out;
  out.time = t;
  out.eulerDegrees = a.eulerDegrees + (b.eulerDegrees - a.eulerDegrees) * f;
  out.position = a.position + (b.position - a.position) * f;
  return out;
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    LogWarning(kModule, "an empty clip was added to '" + gameObject().name + "'; ignored");
    return;
  }
  for (auto& existing : clips_) {
    if (existing->name != clip->name) continue;
    // Same name: the new clip replaces the old one, also while it plays.
    const bool wasCurrent = current_ == existing.get();
    existing = std::move(clip);
    // The raw pointer must follow the replacement, since the old clip may be freed here, and the
    // new tracks need their own bones. The clock is left alone, so playback goes on from the same
    // time.
    if (wasCurrent) {
      current_ = existing.get();
      ResolveBones();
    }
    return;
  }
  clips_.push_back(std::move(clip));
}

bool Animation::HasClip(std::string_view name) const {
  for (const auto& clip : clips_)
    if (clip->name == name) return true;
  return false;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* found = nullptr;
  for (const auto& clip : clips_)
    if (clip->name == name) found = clip.get();
  if (!found) {
    LogWarning(kModule, "no clip named '" + std::string(name) + "' on '" + gameObject().name + "'");
    return false;
  }
  if (found != current_) {
    current_ = found;
    ResolveBones();
  }
  // Held poses are read before the first pose of the new clip is written; capacity is kept, so
  // playing clips of the same size allocates nothing.
  held_.resize(bones_.size());
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (const GameObject* bone = bones_[i].get())
      held_[i] = {bone->transform().localRotation, bone->transform().localPosition};
  // A negative, infinite or NaN crossFade counts as no fade.
  fadeLeft_ = crossFade > 0.0f && std::isfinite(crossFade) ? crossFade : 0.0f;
  time_ = 0.0f;
  playing_ = true;
  // Posing at once avoids waiting for the next Advance. With a cross-fade this first pose still
  // equals the held one.
  Pose();
  return true;
}

void Animation::Stop() {
  playing_ = false;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && current_ && current_->name == name;
}

bool Animation::isPlaying() const {
  return playing_;
}

std::string_view Animation::currentClip() const {
  return current_ ? std::string_view(current_->name) : std::string_view();
}

void Animation::Advance(float dt) {
  if (!playing_ || !current_) return;
  const float step = dt * speed;
  if (!std::isfinite(step)) return;
  time_ += step;
  // The fade runs on clip time: at speed 2 a 0.2 second fade takes 0.1 seconds. The absolute value
  // lets it run out when playing backwards too.
  fadeLeft_ = std::max(0.0f, fadeLeft_ - std::fabs(step));
  const float length = current_->length;
  // Written as a negation so that a NaN length also lands here and never reaches fmod.
  if (!(length > 0.0f)) {
    time_ = 0.0f;
    if (!current_->loop) playing_ = false;
  } else if (current_->loop) {
    // fmod keeps the sign, so backward play needs the correction: with length 1, a time of -0.2
    // becomes 0.8.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else if (time_ >= length) {
    time_ = length;  // hold the last pose
    playing_ = false;
  } else if (time_ < 0.0f) {
    time_ = 0.0f;
  }
  Pose();
}

// A track without a bone still gets an empty entry, which keeps the indices matched to the tracks.
// Descendants are searched first, then the object itself by its own name.
void Animation::ResolveBones() {
  bones_.clear();
  for (const BoneTrack& track : current_->tracks) {
    Transform* bone = transform().FindDeep(track.bone);
    if (!bone && track.bone == gameObject().name) bone = &transform();
    if (!bone)
      LogWarning(kModule, "clip '" + current_->name + "' on '" + gameObject().name +
                              "' has no bone named '" + track.bone + "'");
    bones_.emplace_back(bone ? &bone->gameObject() : nullptr);
  }
}

void Animation::Pose() {
  if (!current_) return;
  const std::size_t count = std::min(bones_.size(), current_->tracks.size());
  // How much of the held pose still shows: 1 at Play, 0 once the cross-fade has run out.
  const float held = fadeLeft_ > 0.0f && crossFade > 0.0f ? fadeLeft_ / crossFade : 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* bone = bones_[i].get();
    // Empty when the name was not found or the bone has since been destroyed.
    if (!bone) continue;
    const BoneTrack& track = current_->tracks[i];
    if (track.keys.empty()) continue;
    const BoneKey key = Sample(track.keys, time_);
    Transform& t = bone->transform();
    t.SetLocalEulerAngles(key.eulerDegrees);
    if (track.hasPosition) t.localPosition = key.position;
    // With crossFade 0.2 and 0.05 left, held is 0.25: a quarter held pose, three quarters clip.
    // The size test matters after AddClip swaps the playing clip for one with more tracks, because
    // held poses are only taken in Play.
    if (held > 0.0f && i < held_.size()) {
      t.localRotation = glm::slerp(t.localRotation, held_[i].rotation, held);
      if (track.hasPosition) t.localPosition = glm::mix(t.localPosition, held_[i].position, held);
    }
  }
}

}  // namespace ld::engine
