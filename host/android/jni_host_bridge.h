#pragma once
// The host bridge over a real Java virtual machine.
//
// The bridge's classes are looked up once, while the library is being loaded,
// and kept as global references: a FindClass made later from the game's own
// thread would search the system class loader and miss the app's classes.
// Each call then looks its static method up by name and signature, passes
// ints and texts, reads a text answer, and releases every local reference it
// made. A Java exception is cleared and told in one log line; the call then
// counts as refused, like a missing class or method: a command does nothing, a
// query answers no, 0 or an empty text.

#include <jni.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/host_bridge.h"

namespace salon::android {

class JniHostBridge final : public engine::HostBridge {
 public:
  /// Looks up `classNames` ("com/sdk/quorvix/QuorvixBridge"...) with `env`, the loading
  /// thread's; one that cannot be found is logged and its calls are refused.
  JniHostBridge(JavaVM* vm, JNIEnv* env, const std::vector<std::string_view>& classNames);
  ~JniHostBridge() override;
  JniHostBridge(const JniHostBridge&) = delete;
  JniHostBridge& operator=(const JniHostBridge&) = delete;

  /// Calls the static method on the calling thread, which must be one the JVM knows.
  engine::HostResult callStatic(std::string_view className, std::string_view method,
                                std::string_view signature,
                                const std::vector<engine::HostArg>& args) override;

 private:
  JNIEnv* currentEnv() const;
  engine::HostResult callIn(JNIEnv* env, jclass type, std::string_view className,
                            std::string_view method, std::string_view signature,
                            const std::vector<engine::HostArg>& args);
  bool clearException(JNIEnv* env, std::string_view className, std::string_view method);
  /// Logs a refusal the first time it happens for `key`.
  void refuseOnce(const std::string& key, const std::string& why);

  JavaVM* vm_;
  std::map<std::string, jclass, std::less<>> classes_;
  std::set<std::string, std::less<>> refused_;
};

}  // namespace salon::android
