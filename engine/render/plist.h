#pragma once
// XML property lists (the format of particle description files).
//
// pugixml parses without recursion; turning its tree into values does
// recurse, so nesting deeper than kMaxPlistDepth is refused before it can
// exhaust the stack. Any malformed input gives an empty value and one log line.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Deepest nesting of dicts and arrays accepted.
inline constexpr int kMaxPlistDepth = 64;
/// Larger files are refused unread.
inline constexpr std::size_t kMaxPlistFileBytes = 16u << 20;

struct PlistEntry;

/// One property-list value. A default-made value is empty (the failure result).
class PlistValue {
 public:
  enum class Kind { Empty, Dict, Array, String, Integer, Real, Bool };

  PlistValue() = default;
  static PlistValue makeString(std::string text);
  static PlistValue makeInteger(std::int64_t value);
  static PlistValue makeReal(double value);
  static PlistValue makeBool(bool value);
  static PlistValue makeArray(std::vector<PlistValue> items);
  static PlistValue makeDict(std::vector<PlistEntry> entries);

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }

  /// The entries of a dict, in file order (none for other kinds).
  const std::vector<PlistEntry>& entries() const { return entries_; }
  /// The items of an array (none for other kinds).
  const std::vector<PlistValue>& items() const { return items_; }
  /// A dict's value for `key`, or null when absent or not a dict.
  const PlistValue* find(std::string_view key) const;

  /// Integers and reals as a number; strings holding a number too; else `fallback`.
  double number(double fallback = 0) const;
  /// The text of a string; empty for other kinds.
  const std::string& text() const { return text_; }
  /// Bools as they are, numbers as non-zero; else `fallback`.
  bool boolean(bool fallback = false) const;

  /// `find(key)->number(fallback)`, or `fallback` when the key is absent.
  double numberAt(std::string_view key, double fallback = 0) const;
  /// `find(key)->text()`, or empty when absent.
  std::string textAt(std::string_view key) const;

 private:
  Kind kind_ = Kind::Empty;
  std::string text_;
  double number_ = 0;
  std::vector<PlistValue> items_;
  std::vector<PlistEntry> entries_;
};

struct PlistEntry {
  std::string key;
  PlistValue value;
};

/// Parses XML plist text; `name` labels log lines. Empty on any failure.
PlistValue parsePlist(std::string_view xml, const std::string& name);

/// Reads and parses a plist file. Empty (and logged) when missing or broken.
PlistValue loadPlist(const std::string& path);

}  // namespace engine
