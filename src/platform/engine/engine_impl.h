#pragma once
// Inside of the engine, shared by the engine's own source files only (game code never includes it).
#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/ui_system.h"

namespace ld::engine {

struct Engine::Impl {
  PhysicsWorld physics;
  UISystem ui;
  // The engine core adds its own members below (objects, scheduler, routines, tweens, ...).
};

}  // namespace ld::engine
