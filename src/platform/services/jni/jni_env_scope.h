#pragma once
// The JNI environment of the calling thread for one scope. A thread the JVM does not know yet (a
// native thread) is attached for the scope and detached again at its end; an attached thread
// (the game's main thread on a phone, a Java thread) is left as it was.
#include <jni.h>

namespace ld::services::jni {

class JniEnvScope {
 public:
  explicit JniEnvScope(JavaVM* vm);
  ~JniEnvScope();
  JniEnvScope(const JniEnvScope&) = delete;
  JniEnvScope& operator=(const JniEnvScope&) = delete;

  // Null when the thread could not be attached (or there is no JVM).
  JNIEnv* env() const { return env_; }
  bool attachedHere() const { return attached_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

}  // namespace ld::services::jni
