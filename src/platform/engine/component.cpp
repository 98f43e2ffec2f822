/*
 * Implements the parts of a component that need the engine: enabling, tick opt-out, calls by name
 * and timed routines. Names are looked up in the class's own method table, then called at once or
 * handed to the engine's scheduler with a due time in scaled time. Routines go to a separate
 * runner in the engine. Most calls check the owner first, so a detached component is refused or
 * ignored.
 */
#include "platform/engine/component.h"

#include <string>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {
constexpr std::string_view kModule = "Calls";

std::string Describe(const GameObject* owner) {
  return owner ? "'" + owner->name + "'" : std::string("a detached component");
}
}  // namespace

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before waking, or while the object is inactive, only the flag changes and the engine's enable
  // or disable step is skipped.
  if (!owner_ || destroyed_ || !awoken_ || !owner_->awoken_ || !owner_->activeInHierarchy()) return;
  Engine::Impl& m = owner_->engine().impl();
  if (on)
    m.EnableComponent(*this);
  else
    m.DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// The mask starts at 7; reaching this base version clears bit 0 and leaves 6. An override must not
// call it, or it would switch off its own ticks.
void Component::Update() {
  tickMask_ &= ~1u;
}
void Component::LateUpdate() {
  tickMask_ &= ~2u;
}
void Component::FixedUpdate() {
  tickMask_ &= ~4u;
}

const NamedMethod* Component::FindNamedMethod(std::string_view name) const {
  // The first entry wins if a name is listed twice.
  for (const NamedMethod& m : NamedMethods())
    if (m.name == name) return &m;
  return nullptr;
}

bool Component::CallByName(std::string_view name) {
  const NamedMethod* method = FindNamedMethod(name);
  if (!method) {
    LogError(kModule, "no method named '" + std::string(name) + "' on " + Describe(owner_));
    return false;
  }
  // Runs even on a disabled component; only scheduling and routines check for destruction.
  method->fn(*this);
  return true;
}

void Component::Invoke(std::string_view name, float delay) {
  // A period of 0 marks a single call.
  InvokeRepeating(name, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float period) {
  const NamedMethod* method = FindNamedMethod(name);
  if (!method) {
    LogError(kModule,
             "cannot schedule '" + std::string(name) + "': no such method on " + Describe(owner_));
    return;
  }
  if (!owner_ || destroyed_) {
    LogError(kModule, "cannot schedule '" + std::string(name) + "' on a destroyed component");
    return;
  }
  Engine::Impl& m = owner_->engine().impl();
  // Negative and NaN delays become 0. At scaled time 12, a delay of 0.75 is due at 12.75 and a
  // delay of -1 at 12.
  const float delay = firstDelay > 0.0f ? firstDelay : 0.0f;
  m.scheduler.Schedule(*this, *method, m.scaledTime + delay, period > 0.0f ? period : 0.0f);
}

void Component::CancelInvoke(std::string_view name) {
  if (owner_) owner_->engine().impl().scheduler.Cancel(*this, name);
}

void Component::CancelInvoke() {
  if (owner_) owner_->engine().impl().scheduler.CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return owner_ && owner_->engine().impl().scheduler.IsPending(*this, name);
}

RoutineId Component::StartCoroutine(Routine routine) {
  // Only the object's activity counts here: a disabled component on an active object may still
  // start a routine. A refusal returns id 0.
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) {
    LogError("Routines",
             "cannot start a routine on " + Describe(owner_) + ": its object is inactive");
    return 0;
  }
  Engine::Impl& m = owner_->engine().impl();
  return m.routines.Start(*this, std::move(routine), m.scaledTime, m.time.frameCount);
}

void Component::StopCoroutine(RoutineId id) {
  if (owner_) owner_->engine().impl().routines.Stop(id);
}

void Component::StopAllCoroutines() {
  if (owner_) owner_->engine().impl().routines.StopAll(*this);
}

}  // namespace ld::engine
