/*
 * Splits a log record into begin(), which returns an object still open for the caller's keys, and
 * finish(), which closes it and writes it, so each line is finished once.
 */
#include "host/common/json_lines.h"

namespace salon::host {

JsonLines::JsonLines(const std::string& path, TimeSource now) : path_(path), now_(std::move(now)) {
  if (!path.empty()) file_ = std::fopen(path.c_str(), "w");
}

JsonLines::~JsonLines() {
  if (file_) std::fclose(file_);
}

JsonWriter JsonLines::begin() const {
  JsonWriter line;
  line.beginObject().key("t").value(now_ ? now_() : 0.0);
  return line;
}

void JsonLines::finish(JsonWriter& line) {
  if (!file_) return;
  line.endObject();
  std::fputs(line.text().c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace salon::host
