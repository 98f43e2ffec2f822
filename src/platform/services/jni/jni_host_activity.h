#pragma once
// The host Android activity reached through JNI. Each request calls the activity's method by name
// with the Java types the host declares (a string as java.lang.String, a 32-bit integer as int,
// returning void) and waits for it. The activity is looked up afresh on every call in a static
// field of the host class ("currentActivity"), so a recreated activity is the one called. A Java
// exception is cleared and logged, never left pending; every local reference a call makes is
// freed when it returns; a thread the JVM does not know is attached for the call.
//
// The way back: the host class declares
//     static native void nativeSendMessage(String objectName, String methodName);
// which this class registers. The host may call it from any Java thread (advert SDKs answer on
// their own); the reply is queued and delivered by Tick() on the game's main thread, as a call by
// name on the active scene object of that name (the run HUD's "DoubelGemCall_Back").
#include <jni.h>

#include <string>
#include <vector>

#include "platform/services/host_activity.h"

namespace ld::services::jni {

struct JniHostConfig {
  std::string hostClass;  // JNI form, e.g. "org/lanedash/game/LaneDashActivity"
  std::string activityField = "currentActivity";  // static, of the host class's own type
  std::string replyNative = "nativeSendMessage";
};

class JniHostActivity final : public HostActivity {
 public:
  // Finds the host class from the calling thread (whose class loader must see it: on Android the
  // game's main thread) and registers the reply native on it. `vm` must outlive this object.
  JniHostActivity(JavaVM* vm, JniHostConfig config);
  ~JniHostActivity() override;
  JniHostActivity(const JniHostActivity&) = delete;
  JniHostActivity& operator=(const JniHostActivity&) = delete;

  // False when the host class or its activity field was not found: every call is then NoHost.
  bool ready() const { return hostClass_ != nullptr && activityField_ != nullptr; }
  // False when the host class declares no reply native: rewarded replies cannot arrive.
  bool repliesRegistered() const { return repliesRegistered_; }

  HostCallStatus Call(std::string_view method, std::span<const HostArg> args) override;
  // Delivers the replies queued since the last tick, in the order they arrived.
  void Tick(float unscaledDeltaTime) override;
  std::size_t pendingReplies() const;

  // The reply native's body (public for the registration table).
  static void JNICALL ReceiveReply(JNIEnv* env, jclass, jstring objectName, jstring methodName);

 private:
  struct Reply {
    std::string object;
    std::string method;
  };
  HostCallStatus CallInFrame(JNIEnv* env, std::string_view method, std::span<const HostArg> args);

  JavaVM* vm_;
  JniHostConfig config_;
  jclass hostClass_ = nullptr;  // a global reference
  jfieldID activityField_ = nullptr;
  bool repliesRegistered_ = false;
  std::vector<Reply> replies_;  // guarded by the reply lock (the Java threads add to it)
};

}  // namespace ld::services::jni
