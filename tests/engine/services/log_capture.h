/*
 * Installs a log sink that copies each line it receives into a vector for a test to read or count,
 * and puts an empty sink back on destruction.
 */
#pragma once
// Collects the engine's log lines while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log.h"

class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  // The sink captured this object's address, so a copy would receive no lines, yet its destructor
  // would still remove the sink.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::setLogSink({}); }

  const std::vector<std::string>& lines() const { return lines_; }
  int count(std::string_view part) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::string> lines_;
};
