/*
 * Passes static calls to the lent host, with an empty result standing in for a missing one, and
 * reads yes/no and whole-number answers out of text.
 */
#include "game/shell/host_call.h"

#include <limits>

#include "game/shell/game_services.h"

engine::HostResult hostCall(std::string_view className, std::string_view method,
                            std::string_view signature, std::vector<engine::HostArg> args) {
  engine::HostBridge* host = gameHost();
  if (host == nullptr) return {};
  return host->callStatic(className, method, signature, args);
}

bool hostSaysYes(const engine::HostResult& result) { return result.found && result.text == "YES"; }

int leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  constexpr int kMax = std::numeric_limits<int>::max();
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Tested before multiplying, so the int never overflows: with 214748364 read so far, a 7 gives
    // 2147483647, while an 8 exceeds (2147483647 - 8) / 10 = 214748363 and returns the maximum.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}
