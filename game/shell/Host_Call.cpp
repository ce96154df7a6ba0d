/*
 * Forwards static calls to the host through the bridge from Game_Host, and reads the text that
 * comes back either as an exact YES or as a leading decimal number.
 */
#include "game/shell/Host_Call.h"

#include <limits>

#include "game/shell/Game_Services.h"

engine::HostResult Host_Call(std::string_view className, std::string_view method,
                             std::string_view signature, std::vector<engine::HostArg> args) {
  engine::HostBridge* host = Game_Host();
  // With no bridge the caller gets a value-initialised result, and nothing is called.
  if (host == nullptr) return {};
  return host->callStatic(className, method, signature, args);
}

bool Host_Says_Yes(const engine::HostResult& result) {
  return result.found && result.text == "YES";
}

int Leading_Number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  constexpr int kMax = std::numeric_limits<int>::max();
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // The test runs before the multiplication so the int cannot overflow. With a 32-bit int,
    // 2147483648 arrives here with value 214748364 and digit 8; (2147483647 - 8) / 10 is
    // 214748363, so the result stops at 2147483647.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}
