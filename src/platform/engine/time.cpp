/*
 * Each reading looks up the running engine's TimeState again and returns one field of it; with no
 * engine it gives that field's default, so times read 0 and the scale 1.
 */
#include "platform/engine/time.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace ld::engine {
namespace {

const TimeState* Clock() {
  Engine* e = RunningEngine("Time");
  return e ? &e->time() : nullptr;
}

}  // namespace

float Time::deltaTime() {
  const TimeState* t = Clock();
  return t ? t->deltaTime : 0.0f;
}

float Time::unscaledDeltaTime() {
  const TimeState* t = Clock();
  return t ? t->unscaledDeltaTime : 0.0f;
}

float Time::time() {
  const TimeState* t = Clock();
  return t ? t->time : 0.0f;
}

float Time::unscaledTime() {
  const TimeState* t = Clock();
  return t ? t->unscaledTime : 0.0f;
}

float Time::timeScale() {
  const TimeState* t = Clock();
  return t ? t->timeScale : 1.0f;
}

void Time::SetTimeScale(float scale) {
  Engine* e = RunningEngine("Time", "SetTimeScale");
  if (!e) return;
  // Infinity would pass the test against 0, so finiteness is tested as well: infinity and NaN both
  // store 0, which pauses scaled time.
  e->time().timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

float Time::fixedDeltaTime() {
  const TimeState* t = Clock();
  return t ? t->fixedDeltaTime : 0.02f;
}

int Time::frameCount() {
  const TimeState* t = Clock();
  return t ? t->frameCount : 0;
}

}  // namespace ld::engine
