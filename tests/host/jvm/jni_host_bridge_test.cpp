// The host bridge over a real JVM, made inside the test with the JNI checker on:
// what the checker says is caught and must be nothing.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/log.h"
#include "host/android/jni_host_bridge.h"

using salon::android::JniHostBridge;

namespace {

constexpr const char* kSdk = "com/sdk/quorvix/QuorvixBridge";
constexpr const char* kActivity = "com/studio/salon/SalonActivity";
constexpr const char* kLog = "com/studio/salon/BridgeLog";
constexpr const char* kText = "()Ljava/lang/String;";

// Collects what the JVM prints. The hook is a plain function without a context argument, so it
// shares this text with the fixture through a function-local static.
std::string& jvmSaid() {
  static std::string said;
  return said;
}

// Stands in for the JVM's vfprintf. A message longer than 2047 characters is cut in the collected
// text, though the returned count is still its full length.
jint JNICALL hearJvm(FILE*, const char* format, va_list args) {
  char line[2048];
  const int n = std::vsnprintf(line, sizeof line, format, args);
  jvmSaid() += line;
  return n;
}

// Makes the JVM on the first call and hands the same one to later tests, since a process cannot
// create a second. Null when creation failed, which SetUp asserts on.
JavaVM* jvm() {
  static JavaVM* vm = [] {
    static std::string classPath = std::string("-Djava.class.path=") + SALON_HOST_JAR;
    static std::string check = "-Xcheck:jni";
    static std::string hook = "vfprintf";
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = check.data();
    options[2].optionString = hook.data();
    options[2].extraInfo = reinterpret_cast<void*>(&hearJvm);
    // With JNI_FALSE an option the JVM does not recognize makes creation fail, so the checker
    // cannot be dropped silently.
    JavaVMInitArgs init{.version = JNI_VERSION_1_6, .nOptions = 3, .options = options,
                        .ignoreUnrecognized = JNI_FALSE};
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &init) != JNI_OK) return made;
    return made;
  }();
  return vm;
}

// Gives each test a clean log and a clean record of JVM output over the shared JVM, then fails the
// test in TearDown if an exception is pending or the checker said anything.
class JniBridge : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(jvm(), nullptr);
    jvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    // The JVM outlives a test, so its start-up output and earlier complaints are dropped here.
    jvmSaid().clear();
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken out before the fixture is destroyed.
    engine::setLogSink({});
    EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
    EXPECT_EQ(jvmSaid(), "") << "the JNI checker complained";
  }

  /// The bridge over the SDK's class and the activity's, as the library makes it, and the
  /// test's own script class.
  JniHostBridge bridge() { return JniHostBridge(jvm(), env, {kSdk, kActivity, kLog}); }

  /// Sets the Java side's answer to `method` straight through JNI (null allowed).
  void answerInJava(const char* method, const char* text) {
    // Goes around the bridge, so a test of reading answers does not depend on the bridge's own
    // passing of arguments.
    jclass type = env->FindClass(kLog);
    jmethodID answer =
        env->GetStaticMethodID(type, "answer", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring name = env->NewStringUTF(method);
    jstring said = text != nullptr ? env->NewStringUTF(text) : nullptr;
    env->CallStaticVoidMethod(type, answer, name, said);
    EXPECT_FALSE(env->ExceptionCheck());
    // This runs outside a native method, where no return to Java would free the local references.
    env->DeleteLocalRef(name);
    if (said != nullptr) env->DeleteLocalRef(said);
    env->DeleteLocalRef(type);
  }

  // Belongs to the thread that runs the test; a JNIEnv must not be used from another one.
  JNIEnv* env = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(JniBridge, TextsCrossToJavaAndBackAsUtf8) {
  JniHostBridge host = bridge();
  // The length is given because of the embedded NUL: 6 + 3 + 1 + 4 + 1 + 3 = 18 bytes. The NUL and
  // the four-byte emoji are the cases where JNI's modified UTF-8 differs from standard UTF-8, so
  // passing the bytes straight through would not bring this text back.
  const std::string text = std::string("Stufe \u2728 \U0001F485 a\0b", 18);
  ASSERT_TRUE(host.callStatic(kLog, "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                              {std::string("Show_Level_call"), text})
                  .found);
  const engine::HostResult level =
      host.callStatic(kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {7});
  EXPECT_TRUE(level.found);
  EXPECT_EQ(level.text, text);
}

TEST_F(JniBridge, AnswersAreReadAndANullAnswerIsEmpty) {
  JniHostBridge host = bridge();
  answerInJava("bannerHeight", "90");
  EXPECT_EQ(host.callStatic(kSdk, "bannerHeight", kText, {}).text, "90");
  // Null replaces the earlier "90", so an empty text shows that the new answer was read. The call
  // still counts as found, which sets a null answer apart from a refusal.
  answerInJava("bannerHeight", nullptr);
  const engine::HostResult none = host.callStatic(kSdk, "bannerHeight", kText, {});
  EXPECT_TRUE(none.found);
  EXPECT_EQ(none.text, "");
  EXPECT_TRUE(host.callStatic(kSdk, "showIconAd", "(IIII)V", {1, 2, 3, 4}).found);
  EXPECT_TRUE(log.empty());
}

TEST_F(JniBridge, AJavaExceptionIsClearedToldInOneLineAndRefusesOnlyThatCall) {
  JniHostBridge host = bridge();
  // An answer is ready before the failure is scripted, so the empty text below comes from the
  // exception and not from a missing answer.
  answerInJava("isAlertLoaded", "YES");
  host.callStatic(kLog, "throwFrom", "(Ljava/lang/String;)V", {std::string("isAlertLoaded")});
  const engine::HostResult thrown = host.callStatic(kSdk, "isAlertLoaded", kText, {});
  EXPECT_FALSE(thrown.found);
  EXPECT_EQ(thrown.text, "") << "a query that threw answers nothing";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0],
            "host bridge: com/sdk/quorvix/QuorvixBridge.isAlertLoaded threw "
            "java.lang.IllegalStateException: scripted failure of isAlertLoaded; the game goes on");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(host.callStatic(kSdk, "bannerAdTop", "()V", {}).found) << "the next call works";
}

TEST_F(JniBridge, AMissingClassOrMethodIsRefusedAndLoggedOnce) {
  // The constructor already logs the class it cannot find and still yields a usable bridge; that
  // is the first of the counted lines.
  JniHostBridge host(jvm(), env, {kSdk, "com/nowhere/Gone"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no class com/nowhere/Gone"), std::string::npos) << log[0];
  struct Case {
    const char* type;
    const char* method;
    const char* signature;
    std::vector<engine::HostArg> args;
  };
  const Case refused[] = {
      {"com/nowhere/Gone", "bannerAdTop", "()V", {}},
      {kActivity, "AppOpenMethod", "()V", {}},  // a class the bridge was not given
      {kSdk, "noSuchAdvert", "()V", {}},
      {kSdk, "bannerAdTop", "(I)V", {1}},  // the name is there, the signature is not
      {kSdk, "showIconAd", "(IIII)V", {1, 2}},  // the arguments do not fit
      {kSdk, "bannerHeight", "()I", {}},  // a result the bridge does not read
  };
  // The second round repeats the same six calls and must add no lines: 1 from the constructor plus
  // 6 refusals makes 7, not 13.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : refused) {
      EXPECT_FALSE(host.callStatic(c.type, c.method, c.signature, c.args).found)
          << c.type << "." << c.method << " " << c.signature;
      EXPECT_FALSE(env->ExceptionCheck());
    }
  }
  EXPECT_EQ(log.size(), 1u + std::size(refused)) << "each refusal is told once";
}

TEST_F(JniBridge, EveryLocalReferenceOfACallIsReleased) {
  JniHostBridge host = bridge();
  answerInJava("isIconLoaded", "YES");
  // Inside a frame of two, as a native method's own would be: any reference a call
  // left behind would overflow it and the checker would say so.
  ASSERT_EQ(env->PushLocalFrame(2), JNI_OK);
  // Two calls a round make 200 in all, so even one reference left per call would far exceed the
  // frame's two. The bridge and the answer are set up before the frame is pushed, to keep their
  // references out of the count.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(host.callStatic(kSdk, "isIconLoaded", kText, {}).text, "YES");
    host.callStatic(kActivity, "firebaseEvent", "(Ljava/lang/String;)V", {std::string("tap")});
  }
  env->PopLocalFrame(nullptr);
}

TEST_F(JniBridge, AThreadTheJvmDoesNotKnowIsRefused) {
  JniHostBridge host = bridge();
  // Starts as the opposite of what is expected, so the test passes only if the thread really
  // stored a refusal. The join comes before the read, so the two threads never touch it at once.
  engine::HostResult fromThere{.found = true, .text = "unset"};
  std::thread([&] { fromThere = host.callStatic(kSdk, "bannerAdTop", "()V", {}); }).join();
  EXPECT_FALSE(fromThere.found);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("on a thread the JVM does not know"), std::string::npos) << log[0];
}
