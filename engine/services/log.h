#pragma once
// The engine's debug log: printf-style lines, one per call.
//
// Lines go to standard error unless a sink is installed; tests and the
// headless runner install one to capture them. Main thread only.

#include <functional>
#include <string_view>

namespace engine {

/// Formats one line (no trailing newline needed) and hands it to the sink.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every formatted line. An empty function restores standard error.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace engine
