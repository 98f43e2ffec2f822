/*
 * Asks the JVM for the thread's environment first and attaches only a detached thread, so a nested
 * scope leaves detaching to the outer one.
 */
#include "platform/services/jni/jni_env_scope.h"

namespace ld::services::jni {
namespace {

// Android's jni.h declares AttachCurrentThread with JNIEnv**, the JDK's with void**.
#ifdef __ANDROID__
using EnvOut = JNIEnv**;
#else
using EnvOut = void**;
#endif

}  // namespace

JniEnvScope::JniEnvScope(JavaVM* vm) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  const jint rc = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (rc == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
    return;
  }
  // Any other error, such as an unsupported JNI version, leaves env_ null.
  if (rc != JNI_EDETACHED) return;
  JNIEnv* attached = nullptr;
  if (vm_->AttachCurrentThread(reinterpret_cast<EnvOut>(&attached), nullptr) != JNI_OK) return;
  env_ = attached;
  attached_ = true;
}

JniEnvScope::~JniEnvScope() {
  if (attached_) vm_->DetachCurrentThread();
}

}  // namespace ld::services::jni
