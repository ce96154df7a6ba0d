#pragma once
// A log file of one JSON object per line, each stamped with the virtual time.
//
// Every line is flushed as it is written, so a program driving the runner can
// read the log back between two script commands. With no file it writes
// nothing (a disabled log costs one branch per call).

#include <cstdio>
#include <functional>
#include <string>

#include "host/common/json.h"

namespace salon::host {

/// Seconds of virtual time, as printed in "t".
using TimeSource = std::function<double()>;

class JsonLines {
 public:
  JsonLines() = default;
  /// Opens `path` for writing (truncating it); an empty path gives a disabled log.
  JsonLines(const std::string& path, TimeSource now);
  ~JsonLines();
  JsonLines(const JsonLines&) = delete;
  JsonLines& operator=(const JsonLines&) = delete;

  /// False when a path was given but could not be opened.
  bool ok() const { return path_.empty() || file_ != nullptr; }
  bool enabled() const { return file_ != nullptr; }
  /// Starts a line: an open object whose first key "t" is already written.
  JsonWriter begin() const;
  /// Closes the object and writes the line.
  void finish(JsonWriter& line);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  TimeSource now_;
};

}  // namespace salon::host
