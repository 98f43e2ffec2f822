/*
 * Builds the host activity on top of the JVM that SDL runs in, and returns null when that JVM
 * cannot be reached or the build lacks Android or JNI.
 */
#include "platform/sdl/android_host.h"

#if defined(__ANDROID__) && defined(LD_HAVE_JNI)
#include <jni.h>

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/services/jni/jni_host_activity.h"
#endif

namespace ld::sdl {

std::unique_ptr<services::HostActivity> MakeAndroidHost() {
#if defined(__ANDROID__) && defined(LD_HAVE_JNI)
  // A JNIEnv is valid only on its own thread, so it serves here just to fetch the process-wide
  // JavaVM.
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
    engine::LogError("HostActivity", "no JVM reachable; advert requests are dropped");
    return nullptr;
  }
  return std::make_unique<services::jni::JniHostActivity>(
      vm, services::jni::JniHostConfig{.hostClass = kAndroidHostClass});
#else
  return nullptr;
#endif
}

}  // namespace ld::sdl
