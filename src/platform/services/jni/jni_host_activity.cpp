#include "platform/services/jni/jni_host_activity.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/log.h"
#include "platform/services/host_reply.h"
#include "platform/services/jni/jni_env_scope.h"
#include "platform/services/jni/jni_strings.h"

namespace ld::services::jni {
namespace {

constexpr std::string_view kModule = "HostActivity";

// The reply native is a plain function: it finds its receiver here. Java threads take this lock
// too, so it guards the receiver pointer and every receiver's queue.
std::mutex g_replyLock;
JniHostActivity* g_receiver = nullptr;

// Clears a pending Java exception and says what it was; nothing when none is pending. Leaves no
// local reference behind.
std::optional<std::string> TakeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string what = "an exception";
  if (!thrown) return what;
  // java.lang classes are visible to every class loader, an attached native thread's included.
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString =
      throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && text) what = ToUtf8(env, text);
    if (text) env->DeleteLocalRef(text);
  }
  env->ExceptionClear();
  if (throwable) env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(thrown);
  return what;
}

std::string Signature(std::span<const HostArg> args) {
  std::string signature = "(";
  for (const HostArg& arg : args)
    signature += std::holds_alternative<std::string>(arg) ? "Ljava/lang/String;" : "I";
  return signature + ")V";
}

}  // namespace

JniHostActivity::JniHostActivity(JavaVM* vm, JniHostConfig config)
    : vm_(vm), config_(std::move(config)) {
  JniEnvScope scope(vm_);
  JNIEnv* env = scope.env();
  if (!env) {
    engine::LogError(kModule, "no JNI environment for this thread; the host cannot be called");
    return;
  }
  jclass found = env->FindClass(config_.hostClass.c_str());
  if (const auto what = TakeException(env); what || !found) {
    engine::LogError(kModule, "host class " + config_.hostClass + " not found: " +
                                  what.value_or("null") + "; requests are dropped");
    return;
  }
  hostClass_ = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  // Kept for the object's life: a native thread's FindClass would search the system class loader,
  // which on Android does not see the app's classes.
  if (!hostClass_) {
    (void)TakeException(env);
    engine::LogError(kModule, "no global reference to the host class; requests are dropped");
    return;
  }
  const std::string fieldType = "L" + config_.hostClass + ";";
  activityField_ =
      env->GetStaticFieldID(hostClass_, config_.activityField.c_str(), fieldType.c_str());
  if (const auto what = TakeException(env); what || !activityField_) {
    activityField_ = nullptr;
    engine::LogError(kModule, "host class has no static field " + config_.activityField + " " +
                                  fieldType + "; requests are dropped");
  }

  const JNINativeMethod reply{const_cast<char*>(config_.replyNative.c_str()),
                              const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                              reinterpret_cast<void*>(&JniHostActivity::ReceiveReply)};
  repliesRegistered_ = env->RegisterNatives(hostClass_, &reply, 1) == JNI_OK;
  if (const auto what = TakeException(env); what || !repliesRegistered_) {
    repliesRegistered_ = false;
    engine::LogError(kModule, "host class declares no native " + config_.replyNative +
                                  "(String, String); rewarded replies cannot arrive");
    return;
  }
  const std::lock_guard lock(g_replyLock);
  g_receiver = this;
}

JniHostActivity::~JniHostActivity() {
  {
    // The native stays registered: a late reply then finds no receiver and is dropped, where an
    // unregistered native would throw inside the host.
    const std::lock_guard lock(g_replyLock);
    if (g_receiver == this) g_receiver = nullptr;
  }
  if (!hostClass_) return;
  JniEnvScope scope(vm_);
  if (JNIEnv* env = scope.env()) env->DeleteGlobalRef(hostClass_);
}

HostCallStatus JniHostActivity::Call(std::string_view method, std::span<const HostArg> args) {
  if (!ready()) return HostCallStatus::NoHost;
  JniEnvScope scope(vm_);
  JNIEnv* env = scope.env();
  if (!env) {
    engine::LogWarning(kModule, std::string(method) + ": this thread cannot reach the JVM");
    return HostCallStatus::NoHost;
  }
  // Every local reference of the call (activity, its class, the string arguments, an exception)
  // goes with this frame, even on an attached thread that never returns to Java.
  if (env->PushLocalFrame(static_cast<jint>(4 + args.size())) != JNI_OK) {
    (void)TakeException(env);
    engine::LogWarning(kModule, std::string(method) + ": out of JNI local references");
    return HostCallStatus::Failed;
  }
  const HostCallStatus status = CallInFrame(env, method, args);
  env->PopLocalFrame(nullptr);
  return status;
}

HostCallStatus JniHostActivity::CallInFrame(JNIEnv* env, std::string_view method,
                                            std::span<const HostArg> args) {
  const std::string name(method);
  jobject activity = env->GetStaticObjectField(hostClass_, activityField_);
  if (const auto what = TakeException(env)) {
    engine::LogWarning(kModule, name + ": reading " + config_.activityField + " failed: " + *what);
    return HostCallStatus::Failed;
  }
  if (!activity) {
    engine::LogWarning(kModule, name + ": no activity is running");
    return HostCallStatus::NoHost;
  }
  const std::string signature = Signature(args);
  jclass activityClass = env->GetObjectClass(activity);
  jmethodID id = env->GetMethodID(activityClass, name.c_str(), signature.c_str());
  if (const auto what = TakeException(env); what || !id) {
    engine::LogWarning(kModule, name + signature + ": no such method");
    return HostCallStatus::NoSuchMethod;
  }
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      values[i].l = NewJavaString(env, *text);
      if (const auto what = TakeException(env); what || !values[i].l) {
        engine::LogWarning(kModule, name + ": argument not passed: " + what.value_or("null"));
        return HostCallStatus::Failed;
      }
    } else {
      values[i].i = std::get<std::int32_t>(args[i]);
    }
  }
  env->CallVoidMethodA(activity, id, values.data());
  if (const auto what = TakeException(env)) {
    engine::LogWarning(kModule, name + " failed in the host: " + *what);
    return HostCallStatus::Failed;
  }
  return HostCallStatus::Done;
}

void JNICALL JniHostActivity::ReceiveReply(JNIEnv* env, jclass, jstring objectName,
                                           jstring methodName) {
  Reply reply{ToUtf8(env, objectName), ToUtf8(env, methodName)};
  const std::lock_guard lock(g_replyLock);
  if (!g_receiver) {
    // A Java thread must not write the engine's log; stderr is safe from any thread.
    std::fprintf(stderr, "[HostActivity] reply %s.%s arrived with no game to take it; dropped\n",
                 reply.object.c_str(), reply.method.c_str());
    return;
  }
  g_receiver->replies_.push_back(std::move(reply));
}

void JniHostActivity::Tick(float /*unscaledDeltaTime*/) {
  std::vector<Reply> due;
  {
    const std::lock_guard lock(g_replyLock);
    due.swap(replies_);
  }
  for (const Reply& reply : due) DeliverHostReply(kModule, reply.object, reply.method);
}

std::size_t JniHostActivity::pendingReplies() const {
  const std::lock_guard lock(g_replyLock);
  return replies_.size();
}

}  // namespace ld::services::jni
