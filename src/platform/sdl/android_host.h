#pragma once
// The host activity on Android: the game's own SDLActivity subclass, reached through JNI. Built
// only into the Android app; elsewhere there is none.
#include <memory>

#include "platform/services/host_activity.h"

namespace ld::sdl {

// The Java class holding the host methods, its running instance and the reply native.
inline constexpr const char* kAndroidHostClass = "org/lanedash/game/LaneDashActivity";

// Null off Android (the desktop stand-in serves there) or when the JVM cannot be reached. Call on
// the game's main thread, which SDL attached to the JVM.
std::unique_ptr<services::HostActivity> MakeAndroidHost();

}  // namespace ld::sdl
