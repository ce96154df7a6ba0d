/*
 * Builds JSON text by appending to one string, placing the commas itself. Each value, key or
 * opening bracket first goes through separate, which reads first_, a stack with one entry per open
 * container, and afterKey_, set between a key and its value. Strings pass through jsonQuote, which
 * escapes them and replaces stray bytes.
 */
#include "host/common/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/utf8.h"

namespace salon::host {

std::string jsonQuote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c < 0x80) {
          out += text[i];
        } else if (const std::size_t n = engine::readUtf8(text, i).length; n > 0) {
          // Readers of the logs reject text that is not UTF-8, so only whole characters pass.
          out += text.substr(i, n);
          // The loop's own ++i takes the last byte: a 2-byte character advances i by 1 here and by
          // 1 there.
          i += n - 1;
        } else {
          out += "\\ufffd";  // a stray byte becomes the replacement character
        }
    }
  }
  out += '"';
  return out;
}

// Key a, value 1, key b in a new object: the first key only clears the container's flag, the value
// uses up afterKey_, and the second key writes the comma.
void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ", ";
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::open(char bracket) {
  // Runs before the push, so the comma is decided by the enclosing container, not the new one.
  separate();
  out_ += bracket;
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  // Needs an open container: pop_back on an empty stack is undefined.
  first_.pop_back();
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ += jsonQuote(name);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ += jsonQuote(text);
  return *this;
}

// to_chars gives the shortest text that reads back to the same value, for
// integers and floating point alike.
template <class Number>
JsonWriter& JsonWriter::number(Number n) {
  if constexpr (std::is_floating_point_v<Number>) {
    // Leaves before the separate below, since null calls it too; a second call would add a stray
    // comma.
    if (!std::isfinite(n)) return null();
  }
  separate();
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  out_.append(buf, end);
  return *this;
}

JsonWriter& JsonWriter::value(double n) { return number(n); }
// Kept apart from double so the shortest text suits the type: 0.1f is written 0.1, not
// 0.10000000149011612.
JsonWriter& JsonWriter::value(float n) { return number(n); }
JsonWriter& JsonWriter::value(int n) { return number(n); }
JsonWriter& JsonWriter::value(unsigned n) { return number(n); }
JsonWriter& JsonWriter::value(long long n) { return number(n); }
JsonWriter& JsonWriter::value(unsigned long long n) { return number(n); }

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace salon::host
