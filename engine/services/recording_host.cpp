/*
 * Answers host calls from a table keyed by method name and keeps a record of each call beside the
 * answer it got. callStatic looks the answer up, fits it to the signature, records it and returns
 * it. A record holds its own copy of the answer, so setAnswer and setMissing affect later calls
 * only.
 */
#include "engine/services/recording_host.h"

#include "engine/services/log.h"

namespace engine {
namespace {
// Text gets quotes, so the string "5" and the number 5 look different in a log line.
std::string formatArg(const HostArg& arg) {
  if (const int* number = std::get_if<int>(&arg)) return std::to_string(*number);
  return "\"" + std::get<std::string>(arg) + "\"";
}
}  // namespace

std::string formatHostCall(const HostCall& call) {
  std::string line = call.className + "." + call.method + " " + call.signature + " (";
  for (size_t i = 0; i < call.args.size(); ++i) {
    if (i > 0) line += ", ";
    line += formatArg(call.args[i]);
  }
  line += ") -> ";
  if (!call.answer.found) return line + "not found";
  return line + (returnsText(call.signature) ? "\"" + call.answer.text + "\"" : "done");
}

HostResult RecordingHost::callStatic(std::string_view className, std::string_view method,
                                     std::string_view signature,
                                     const std::vector<HostArg>& args) {
  // A method without a table entry counts as found and answers an empty text.
  HostResult answer{.found = true, .text = {}};
  if (const auto set = answers_.find(method); set != answers_.end()) answer = set->second;
  // Done before the call is built, so the record and the caller get the same answer even when text
  // was set for a method that returns none.
  if (!returnsText(signature)) answer.text.clear();
  HostCall call{std::string(className), std::string(method), std::string(signature), args,
                answer, argsFitSignature(signature, args)};
  // A misfit is only flagged and logged; the call is still recorded and answered.
  if (!call.argsFit) {
    logf("RecordingHost: arguments do not fit %s %s", call.method.c_str(),
         call.signature.c_str());
  }
  calls_.push_back(std::move(call));
  return answer;
}

void RecordingHost::setAnswer(const std::string& method, const std::string& text) {
  answers_[method] = HostResult{.found = true, .text = text};
}

void RecordingHost::setMissing(const std::string& method) {
  answers_[method] = HostResult{.found = false, .text = {}};
}

std::vector<HostCall> RecordingHost::callsTo(const std::string& method) const {
  std::vector<HostCall> matching;
  for (const HostCall& call : calls_) {
    if (call.method == method) matching.push_back(call);
  }
  return matching;
}

std::vector<std::string> RecordingHost::methodNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const HostCall& call : calls_) names.push_back(call.method);
  return names;
}

}  // namespace engine
