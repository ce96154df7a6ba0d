/*
 * Runs static Java methods for the game and turns the outcome into a HostResult, an empty one
 * standing for a refusal. The constructor fills classes_; callStatic then checks class, signature
 * and thread, opens a local reference frame and hands over to callIn, which resolves the method,
 * converts the arguments and reads the answer. A pending exception is cleared before other JNI
 * work goes on, because most JNI functions may not be called while one is pending.
 */
#include "host/android/jni_host_bridge.h"

#include "engine/services/log.h"
#include "host/android/java_text.h"

namespace salon::android {
namespace {

// Room for the call's own references: its arguments, its answer, an exception's text.
constexpr jint kLocalFrame = 16;

// JNI takes NUL-terminated names, which a string_view does not promise, so views are copied first.
std::string str(std::string_view text) { return std::string(text); }

// The text of a pending exception, which is cleared; the description's own failure
// is cleared too.
std::string describeAndClear(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared first because the lookup and the toString call below may not run with an exception
  // pending; `thrown` stays valid as a local reference.
  env->ExceptionClear();
  if (thrown == nullptr) return "an exception";
  jclass type = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  std::string text = "an exception";
  if (toString != nullptr) {
    auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && said != nullptr) text = readJavaString(env, said);
  }
  env->ExceptionClear();
  return text;
}

}  // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, JNIEnv* env,
                             const std::vector<std::string_view>& classNames)
    : vm_(vm) {
  for (const std::string_view name : classNames) {
    jclass local = env->FindClass(str(name).c_str());
    if (local == nullptr) {
      const std::string why = describeAndClear(env);
      engine::logf("host bridge: no class %s (%s); its calls are refused", str(name).c_str(),
                   why.c_str());
      continue;
    }
    // FindClass gives a local reference, good only for the current native call and thread; the
    // global one lasts until the destructor deletes it.
    classes_.emplace(name, static_cast<jclass>(env->NewGlobalRef(local)));
    env->DeleteLocalRef(local);
  }
}

JniHostBridge::~JniHostBridge() {
  JNIEnv* env = currentEnv();
  if (env == nullptr) return;  // the JVM is going; its references go with it
  for (const auto& [name, type] : classes_) env->DeleteGlobalRef(type);
}

JNIEnv* JniHostBridge::currentEnv() const {
  void* env = nullptr;
  // GetEnv fails on a thread that is not attached to the JVM; the null result tells the caller to
  // make no JNI call.
  if (vm_ == nullptr || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

void JniHostBridge::refuseOnce(const std::string& key, const std::string& why) {
  // insert reports true only for a new key, so a refused call repeated on every frame is logged
  // once.
  if (refused_.insert(key).second) engine::logf("host bridge: %s", why.c_str());
}

engine::HostResult JniHostBridge::callStatic(std::string_view className, std::string_view method,
                                             std::string_view signature,
                                             const std::vector<engine::HostArg>& args) {
  const std::string name = str(className) + "." + str(method) + " " + str(signature);
  const auto type = classes_.find(className);
  if (type == classes_.end()) {
    // Keyed by the class alone, so different methods of one missing class share a single line; the
    // other keyed refusals use class, method and signature.
    refuseOnce(str(className), "no class " + str(className) + "; its calls are refused");
    return {};
  }
  if (!engine::argsFitSignature(signature, args) ||
      !(engine::returnsText(signature) || signature.ends_with(")V"))) {
    refuseOnce(name, "refused " + name + ": the bridge passes ints and texts, returns texts");
    return {};
  }
  JNIEnv* env = currentEnv();
  if (env == nullptr) {
    engine::logf("host bridge: refused %s on a thread the JVM does not know", name.c_str());
    return {};
  }
  if (env->PushLocalFrame(kLocalFrame) != JNI_OK) {
    clearException(env, className, method);
    return {};
  }
  // callIn copies the answer into a C++ string, so the pop can free the Java answer and the
  // converted arguments together, after its early returns too.
  const engine::HostResult result = callIn(env, type->second, className, method, signature, args);
  env->PopLocalFrame(nullptr);
  return result;
}

engine::HostResult JniHostBridge::callIn(JNIEnv* env, jclass type, std::string_view className,
                                         std::string_view method, std::string_view signature,
                                         const std::vector<engine::HostArg>& args) {
  jmethodID id = env->GetStaticMethodID(type, str(method).c_str(), str(signature).c_str());
  if (id == nullptr) {
    // A failed lookup leaves an exception pending, which must not reach the next JNI call.
    env->ExceptionClear();
    const std::string name = str(className) + "." + str(method) + " " + str(signature);
    refuseOnce(name, "no method " + name + "; it is refused");
    return {};
  }
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const int* number = std::get_if<int>(&args[i])) {
      values[i].i = *number;
    } else {
      values[i].l = newJavaString(env, std::get<std::string>(args[i]));
      if (values[i].l == nullptr) {
        clearException(env, className, method);
        return {};
      }
    }
  }
  if (!engine::returnsText(signature)) {
    env->CallStaticVoidMethodA(type, id, values.data());
    if (clearException(env, className, method)) return {};
    return {.found = true, .text = {}};
  }
  auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values.data()));
  if (clearException(env, className, method)) return {};
  // A null answer still counts as found, with an empty text.
  return {.found = true, .text = readJavaString(env, answer)};
}

bool JniHostBridge::clearException(JNIEnv* env, std::string_view className,
                                   std::string_view method) {
  if (!env->ExceptionCheck()) return false;
  const std::string what = describeAndClear(env);
  engine::logf("host bridge: %s.%s threw %s; the game goes on", str(className).c_str(),
               str(method).c_str(), what.c_str());
  return true;
}

}  // namespace salon::android
