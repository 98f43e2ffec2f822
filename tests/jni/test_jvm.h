#pragma once
// A real JVM in the test process (started once, with the test host class on its class path and
// -Xcheck:jni), and JNI plumbing for driving the Java test host from the tests.
#include <jni.h>

#include <string>
#include <vector>

namespace ld::testing {

class TestJvm {
 public:
  static JavaVM* vm();
  // The main thread's environment (the thread that created the JVM).
  static JNIEnv* env();
  // What the JVM printed since the last call (its -Xcheck:jni warnings land here).
  static std::vector<std::string> TakeOutput();
};

// The Java class org.lanedash.test.TestHost, through JNI.
class TestHostHandle {
 public:
  static constexpr const char* kClass = "org/lanedash/test/TestHost";

  // Makes a fresh host and makes it the running activity (its class's currentActivity).
  TestHostHandle();
  ~TestHostHandle();
  TestHostHandle(const TestHostHandle&) = delete;
  TestHostHandle& operator=(const TestHostHandle&) = delete;

  static void SetCurrentActivity(jobject activity);
  std::vector<std::string> TakeCalls();
  void AwaitReplies();
  void SendReply(const std::string& object, const std::string& method);

 private:
  jclass class_ = nullptr;  // global references
  jobject host_ = nullptr;
};

}  // namespace ld::testing
