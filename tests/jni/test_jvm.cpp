/*
 * Starts one JVM for the whole test process and drives the Java test host through JNI. A gtest
 * global environment creates the JVM before the first test and destroys it after the last, keeping
 * the VM and the creating thread's JNIEnv in globals that TestJvm hands out. What the JVM prints
 * goes through a hook into a locked buffer until TakeOutput empties it. A TestHostHandle must be
 * created, used and destroyed on the thread that ran SetUp, because its methods share that one
 * JNIEnv.
 */
#include "test_jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/services/jni/jni_strings.h"

namespace ld::testing {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
// Guards g_output, since the JVM may print from its own threads while a test takes the output.
std::mutex g_outputLock;
std::vector<std::string> g_output;

// The buffer and the stream get at most 2047 characters of a message, but the return value is the
// full formatted length, as vsnprintf reports it.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
  char line[2048];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  {
    const std::lock_guard lock(g_outputLock);
    g_output.emplace_back(line);
  }
  std::fputs(line, stream);
  return n;
}

void CheckNoException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return;
  // Describe comes before Clear, as it prints the stack trace of the pending exception. Clearing
  // is needed because few JNI calls are allowed while one is pending.
  env->ExceptionDescribe();
  env->ExceptionClear();
  ADD_FAILURE() << "Java exception in " << what;
}

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The option array stores only a pointer into this string, so it has to stay alive until
    // JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + LD_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // The JVM checks every JNI call the bridge makes and warns on misuse (a pending
        // exception ignored, local references piling up).
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the JVM doesn't know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK) << "no JVM could be started";
    g_env = static_cast<JNIEnv*>(env);
  }
  void TearDown() override {
    if (g_vm) g_vm->DestroyJavaVM();
    g_vm = nullptr;
    g_env = nullptr;
  }
};

// The initializer registers the environment before main runs; gtest then owns and deletes it.
[[maybe_unused]] ::testing::Environment* const g_jvm =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* TestJvm::vm() {
  return g_vm;
}
JNIEnv* TestJvm::env() {
  return g_env;
}

std::vector<std::string> TestJvm::TakeOutput() {
  const std::lock_guard lock(g_outputLock);
  return std::exchange(g_output, {});
}

TestHostHandle::TestHostHandle() {
  JNIEnv* env = TestJvm::env();
  jclass found = env->FindClass(kClass);
  CheckNoException(env, "FindClass TestHost");
  if (!found) return;
  class_ = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  jmethodID make = env->GetMethodID(class_, "<init>", "()V");
  jobject host = env->NewObject(class_, make);
  CheckNoException(env, "new TestHost");
  host_ = env->NewGlobalRef(host);
  env->DeleteLocalRef(host);
  SetCurrentActivity(host_);
}

TestHostHandle::~TestHostHandle() {
  JNIEnv* env = TestJvm::env();
  // Clears the Java static field first; otherwise the class would keep the host reachable after
  // its global reference is gone.
  SetCurrentActivity(nullptr);
  env->DeleteGlobalRef(host_);
  env->DeleteGlobalRef(class_);
}

void TestHostHandle::SetCurrentActivity(jobject activity) {
  JNIEnv* env = TestJvm::env();
  jclass cls = env->FindClass(kClass);
  jfieldID field = env->GetStaticFieldID(cls, "currentActivity", "Lorg/lanedash/test/TestHost;");
  env->SetStaticObjectField(cls, field, activity);
  CheckNoException(env, "currentActivity");
  env->DeleteLocalRef(cls);
}

std::vector<std::string> TestHostHandle::TakeCalls() {
  JNIEnv* env = TestJvm::env();
  jmethodID take = env->GetMethodID(class_, "takeCalls", "()[Ljava/lang/String;");
  auto calls = static_cast<jobjectArray>(env->CallObjectMethod(host_, take));
  CheckNoException(env, "takeCalls");
  std::vector<std::string> out;
  // A null array gives an empty result.
  for (jsize i = 0; calls && i < env->GetArrayLength(calls); ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
    out.push_back(services::jni::ToUtf8(env, text));
    // Released on each pass so that a long array doesn't pile up local references.
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(calls);
  return out;
}

void TestHostHandle::AwaitReplies() {
  JNIEnv* env = TestJvm::env();
  env->CallVoidMethod(host_, env->GetMethodID(class_, "awaitReplies", "()V"));
  CheckNoException(env, "awaitReplies");
}

void TestHostHandle::SendReply(const std::string& object, const std::string& method) {
  JNIEnv* env = TestJvm::env();
  jstring o = services::jni::NewJavaString(env, object);
  jstring m = services::jni::NewJavaString(env, method);
  env->CallVoidMethod(
      host_, env->GetMethodID(class_, "sendReply", "(Ljava/lang/String;Ljava/lang/String;)V"), o,
      m);
  CheckNoException(env, "sendReply");
  env->DeleteLocalRef(o);
  env->DeleteLocalRef(m);
}

}  // namespace ld::testing

// The JVM keeps its own allocations (class data, threads, compiled code) to the end of the
// process; those leak reports are not the bridge's. A leak of ours allocated under a call from
// Java would be hidden too: the bridge allocates nothing that outlives a call but its queue.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\n"
         "leak:libnet.so\n";
}
