#pragma once
// One static host call by class, method and signature, as the bridge classes
// make them. No host, or a host without the method, gives a result that was
// not found: commands then do nothing and queries answer no.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/host_bridge.h"

/// Calls the method on the lent host; not found when there is no host.
engine::HostResult hostCall(std::string_view className, std::string_view method,
                            std::string_view signature, std::vector<engine::HostArg> args = {});

/// True only for a found method whose answer is exactly "YES".
bool hostSaysYes(const engine::HostResult& result);

/// The decimal number at the start of `text` after leading white space, stopping at the first
/// non-digit; 0 when there is none, the int maximum when it is larger.
int leadingNumber(std::string_view text);
