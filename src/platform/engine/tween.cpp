/*
 * Runs timed changes of an object's position, rotation or scale. The Tween functions hand their
 * target to the engine's TweenSystem, where Start records the object's present placement and keeps
 * at most one entry per object and channel. Advance adds the time step to the entries of live
 * objects and passes the finished fraction to Write, which eases it and sets the transform.
 * Entries hold plain object pointers, so those of destroyed objects must be dropped while the
 * objects can still be read.
 */
#include "platform/engine/tween.h"

#include <algorithm>

#include "platform/engine/engine_impl.h"
#include "platform/engine/tween_system.h"

namespace ld::engine {

float TweenSystem::Apply(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InOutQuad:
      // The two halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      // At t = 0.5, u is -0.5 and the result about 1.09: past the target, before it settles on 1
      // at t = 1.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

bool TweenSystem::SameChannel(Kind a, Kind b) {
  const auto isPosition = [](Kind k) {
    return k == Kind::WorldPosition || k == Kind::LocalPosition;
  };
  return a == b || (isPosition(a) && isPosition(b));
}

void TweenSystem::Start(GameObject& object, Kind kind, const glm::vec3& target, float duration,
                        Ease ease) {
  Transform& t = object.transform();
  Active tween{&object, kind, glm::vec3(0.0f), target, t.localRotation, t.localRotation, duration,
               0.0f,    ease};
  switch (kind) {
    case Kind::WorldPosition:
      tween.from = t.position();
      break;
    case Kind::LocalPosition:
      tween.from = t.localPosition;
      break;
    case Kind::LocalRotation: {
      // Through a scratch transform so the target uses the same Euler convention as the scene.
      Transform scratch(object);
      scratch.SetLocalEulerAngles(target);
      tween.toRotation = scratch.localRotation;
      break;
    }
    case Kind::LocalScale:
      tween.from = t.localScale;
      break;
  }
  auto same = std::find_if(tweens_.begin(), tweens_.end(), [&](const Active& a) {
    return a.object == &object && SameChannel(a.kind, kind);
  });
  // The end is written at once, which keeps a zero duration out of Advance's division. A running
  // tween of the channel must go too, or its next step would overwrite this value.
  if (duration <= 0.0f) {
    Write(tween, 1.0f);
    if (same != tweens_.end()) tweens_.erase(same);
    return;
  }
  // The new entry starts from the placement read above, so it takes over where the old tween had
  // got to.
  if (same != tweens_.end())
    *same = tween;
  else
    tweens_.push_back(tween);
}

void TweenSystem::Write(Active& tween, float t) {
  Transform& tr = tween.object->transform();
  const float k = Apply(tween.ease, t);
  switch (tween.kind) {
    case Kind::WorldPosition:
      tr.SetPosition(tween.from + (tween.to - tween.from) * k);
      break;
    case Kind::LocalPosition:
      tr.localPosition = tween.from + (tween.to - tween.from) * k;
      break;
    // The end test looks at t, not k, because OutBack takes k past 1 before the tween is over.
    case Kind::LocalRotation:
      // glm's slerp turns the shorter way round.
      tr.localRotation = t >= 1.0f
                             ? tween.toRotation
                             : glm::normalize(glm::slerp(tween.fromRotation, tween.toRotation, k));
      break;
    case Kind::LocalScale:
      tr.localScale = tween.from + (tween.to - tween.from) * k;
      break;
  }
}

// The object stays where the last step left it.
void TweenSystem::Cancel(const GameObject& object) {
  std::erase_if(tweens_, [&](const Active& a) { return a.object == &object; });
}

bool TweenSystem::IsTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Active& a) { return a.object == &object; });
}

// With a duration of 0.5 and steps of 0.2 the fractions are 0.4, 0.8 and then 1, capped, so the
// last write lands on the target.
void TweenSystem::Advance(float dt) {
  for (Active& tween : tweens_) {
    if (tween.object->destroyed()) continue;
    tween.elapsed += dt;
    Write(tween, std::min(tween.elapsed / tween.duration, 1.0f));
  }
  // Erasing waits until the loop is done, since it would invalidate the loop's iterators.
  std::erase_if(tweens_,
                [](const Active& a) { return a.elapsed >= a.duration || a.object->destroyed(); });
}

void TweenSystem::DropDestroyed() {
  std::erase_if(tweens_, [](const Active& a) { return a.object->destroyed(); });
}

// --- the game's front -------------------------------------------------------------------------

void Tween::MoveTo(GameObject& object, const glm::vec3& worldTarget, float duration, Ease ease) {
  object.engine().impl().tweens.Start(object, TweenSystem::Kind::WorldPosition, worldTarget,
                                      duration, ease);
}

void Tween::MoveLocalTo(GameObject& object, const glm::vec3& localTarget, float duration,
                        Ease ease) {
  object.engine().impl().tweens.Start(object, TweenSystem::Kind::LocalPosition, localTarget,
                                      duration, ease);
}

void Tween::RotateLocalTo(GameObject& object, const glm::vec3& localEulerDegrees, float duration,
                          Ease ease) {
  object.engine().impl().tweens.Start(object, TweenSystem::Kind::LocalRotation, localEulerDegrees,
                                      duration, ease);
}

void Tween::ScaleTo(GameObject& object, const glm::vec3& localScale, float duration, Ease ease) {
  object.engine().impl().tweens.Start(object, TweenSystem::Kind::LocalScale, localScale, duration,
                                      ease);
}

void Tween::Cancel(GameObject& object) {
  object.engine().impl().tweens.Cancel(object);
}

bool Tween::IsTweening(const GameObject& object) {
  return object.engine().impl().tweens.IsTweening(object);
}

}  // namespace ld::engine
