/*
 * Formats a printf-style line in two passes, measuring and then writing, and hands it to the
 * installed sink or to standard error.
 */
#include "engine/services/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {
LogSink& sink() {
  static LogSink installed;
  return installed;
}
}  // namespace

void logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up a va_list, so it runs on a copy and leaves args for the writing pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

}  // namespace engine
