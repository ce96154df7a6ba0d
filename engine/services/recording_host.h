#pragma once
// A host for tests: it answers every call from a table the test fills and
// remembers each call in order, so a test can check which adverts, prompts and
// pages the game asked for, and with what.

#include <map>
#include <string>
#include <vector>

#include "engine/services/host_bridge.h"

namespace engine {

/// One call as the recording host saw it, with the answer it gave.
struct HostCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<HostArg> args;
  HostResult answer;
  bool argsFit = true;  // false: the arguments did not match the signature
};

/// One line for a log: class.method signature (args) -> answer.
std::string formatHostCall(const HostCall& call);

class RecordingHost final : public HostBridge {
 public:
  HostResult callStatic(std::string_view className, std::string_view method,
                        std::string_view signature, const std::vector<HostArg>& args) override;

  /// From now on `method` (of any class) is found and answers `text` when it returns text.
  void setAnswer(const std::string& method, const std::string& text);
  /// From now on `method` (of any class) is not found.
  void setMissing(const std::string& method);
  /// Every method is found again and answers an empty text.
  void resetAnswers() { answers_.clear(); }

  /// Every call so far, oldest first.
  const std::vector<HostCall>& calls() const { return calls_; }
  /// The calls of one method, oldest first.
  std::vector<HostCall> callsTo(const std::string& method) const;
  /// Just the method names of every call, oldest first.
  std::vector<std::string> methodNames() const;
  /// Forgets the recorded calls; the answers stay.
  void clearCalls() { calls_.clear(); }

 private:
  std::map<std::string, HostResult, std::less<>> answers_;
  std::vector<HostCall> calls_;
};

}  // namespace engine
