#pragma once
// A small JSON writer for the runner's dumps and log lines.
//
// Values are appended in order; the writer puts the commas and escapes the
// strings (quotes, backslashes, control characters; other UTF-8 passes
// through). Numbers use the shortest text that reads back to the same value;
// NaN and infinities, which JSON cannot hold, are written as null.
//
// Kept rather than nlohmann's ordered JSON (which the tests read with): this
// writes the documented ", " and ": " spacing and a float's own digits (0.7,
// not 0.699999988079071) that tools reading the logs as text rely on, and
// bench_json measures it 2 to 3 times faster on a log line and a scene dump.

#include <string>
#include <string_view>
#include <vector>

namespace salon::host {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  /// The key of the next value inside an object.
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);
  /// Floats are written with the digits of the float, not of its double widening.
  JsonWriter& value(float number);
  JsonWriter& value(int number);
  JsonWriter& value(unsigned number);
  JsonWriter& value(long long number);
  JsonWriter& value(unsigned long long number);
  JsonWriter& value(bool flag);
  JsonWriter& null();

  /// The text written so far.
  const std::string& text() const { return out_; }

 private:
  void separate();
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  template <class Number>
  JsonWriter& number(Number n);

  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
  bool afterKey_ = false;
};

/// `text` as a quoted, escaped JSON string.
std::string jsonQuote(std::string_view text);

}  // namespace salon::host
