#pragma once
// The one road from the game to the platform host: a call of a static method
// named by class, method and type signature (the host's own notation, e.g.
// "(I)V" or "()Ljava/lang/String;"). Hosts implement it: the real device
// bridge, the desktop stand-in and the recording host of the tests. Main
// thread only; a call never waits for what the host shows.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a host call: the hosts only ever take ints and texts.
using HostArg = std::variant<int, std::string>;

/// What a host call gives back.
struct HostResult {
  bool found = false;  // false: the host has no such method, nothing was called
  std::string text;    // the answer of a method returning text; empty otherwise
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  /// Calls `className.method` with `signature`; the arguments must fit the signature.
  virtual HostResult callStatic(std::string_view className, std::string_view method,
                                std::string_view signature, const std::vector<HostArg>& args) = 0;
};

/// True when `args` match the parameter list of `signature` one by one ('I' an int,
/// "Ljava/lang/String;" a text) and nothing else appears in it.
bool argsFitSignature(std::string_view signature, const std::vector<HostArg>& args);

/// True when `signature` declares a text result rather than nothing or a number.
bool returnsText(std::string_view signature);

}  // namespace engine
