/*
 * Checks signatures as plain text: one function strips the parameter list argument by argument,
 * the other compares what follows the closing parenthesis with the text type.
 */
#include "engine/services/host_bridge.h"

namespace engine {
namespace {
constexpr std::string_view kTextType = "Ljava/lang/String;";
}  // namespace

bool argsFitSignature(std::string_view signature, const std::vector<HostArg>& args) {
  if (signature.empty() || signature.front() != '(') return false;
  const size_t close = signature.find(')');
  if (close == std::string_view::npos) return false;
  std::string_view params = signature.substr(1, close - 1);
  // For "(ILjava/lang/String;)V", an int and then a text strip the list to nothing, which fits; a
  // type left over or missing fails.
  for (const HostArg& arg : args) {
    if (std::holds_alternative<int>(arg)) {
      if (!params.starts_with('I')) return false;
      params.remove_prefix(1);
    } else {
      if (!params.starts_with(kTextType)) return false;
      params.remove_prefix(kTextType.size());
    }
  }
  return params.empty();
}

bool returnsText(std::string_view signature) {
  const size_t close = signature.find(')');
  return close != std::string_view::npos && signature.substr(close + 1) == kTextType;
}

}  // namespace engine
