/*
 * Turns property-list XML into a tree of values that own their text, and reads them back with
 * fallbacks. Loading reads the file's bytes, pugixml builds a document from them, and a recursive
 * converter maps each element to a value. A failure at any depth abandons the whole tree, so
 * callers get either a complete value or an empty one. Lookups on an absent key or an unsuitable
 * kind give the fallback or empty text, so they also work on that empty value.
 */
#include "engine/render/plist.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <pugixml.hpp>

#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

PlistValue PlistValue::makeString(std::string text) {
  PlistValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(text);
  return v;
}

PlistValue PlistValue::makeInteger(std::int64_t value) {
  PlistValue v;
  v.kind_ = Kind::Integer;
  // Integers share a double with reals, so magnitudes above 2^53 may be rounded.
  v.number_ = static_cast<double>(value);
  return v;
}

PlistValue PlistValue::makeReal(double value) {
  PlistValue v;
  v.kind_ = Kind::Real;
  v.number_ = value;
  return v;
}

PlistValue PlistValue::makeBool(bool value) {
  PlistValue v;
  v.kind_ = Kind::Bool;
  v.number_ = value ? 1 : 0;
  return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
  PlistValue v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

PlistValue PlistValue::makeDict(std::vector<PlistEntry> entries) {
  PlistValue v;
  v.kind_ = Kind::Dict;
  v.entries_ = std::move(entries);
  return v;
}

const PlistValue* PlistValue::find(std::string_view key) const {
  // A linear search in file order: the first of duplicate keys wins, and kinds other than a dict
  // have no entries to match.
  for (const PlistEntry& entry : entries_) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

namespace {

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> parseNumber(std::string_view s) {
  s = trimmed(s);
  // from_chars takes a minus sign but not a plus, so "+5" has to lose its sign to be read as 5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T value{};
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the trimmed text: " 12 " gives 12, while "12px", an empty text or a value
  // out of range for T gives nothing.
  if (err != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

double PlistValue::number(double fallback) const {
  switch (kind_) {
    case Kind::Integer:
    case Kind::Real:
      return number_;
    case Kind::String:
      return parseNumber<double>(text_).value_or(fallback);
    default:
      return fallback;
  }
}

bool PlistValue::boolean(bool fallback) const {
  // Unlike number(), this doesn't look inside strings: the text "1" gives the fallback.
  if (kind_ == Kind::Bool || kind_ == Kind::Integer || kind_ == Kind::Real) return number_ != 0;
  return fallback;
}

double PlistValue::numberAt(std::string_view key, double fallback) const {
  const PlistValue* v = find(key);
  return v ? v->number(fallback) : fallback;
}

std::string PlistValue::textAt(std::string_view key) const {
  const PlistValue* v = find(key);
  return v ? v->text() : std::string();
}

namespace {

// Turns one element into a value; an empty optional means malformed, with
// `why` saying what was wrong.
class Converter {
 public:
  std::optional<PlistValue> convert(const pugi::xml_node& node, int depth) {
    const std::string_view tag = node.name();
    if (tag == "dict" || tag == "array") {
      // depth counts the containers around this node. The root has 0, so 64 nested containers are
      // accepted and the 65th is refused before recursing further.
      if (depth >= kMaxPlistDepth) return fail("nested too deeply");
      return tag == "dict" ? dict(node, depth + 1) : array(node, depth + 1);
    }
    if (tag == "string" || tag == "data" || tag == "date") {
      // Data and dates stay as the text in the file, undecoded; an element without text gives an
      // empty string.
      return PlistValue::makeString(node.child_value());
    }
    if (tag == "integer") {
      const auto value = parseNumber<std::int64_t>(node.child_value());
      if (!value) return fail("bad integer");
      return PlistValue::makeInteger(*value);
    }
    if (tag == "real") {
      const auto value = parseNumber<double>(node.child_value());
      if (!value) return fail("bad real");
      return PlistValue::makeReal(*value);
    }
    if (tag == "true" || tag == "false") return PlistValue::makeBool(tag == "true");
    return fail("unknown element");
  }

  // Points at a string literal passed to fail(), so it needs no owner.
  const char* why = "";

 private:
  std::optional<PlistValue> fail(const char* reason) {
    why = reason;
    return std::nullopt;
  }

  std::optional<PlistValue> dict(const pugi::xml_node& node, int depth) {
    std::vector<PlistEntry> entries;
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
      if (key.type() != pugi::node_element) continue;
      if (std::string_view(key.name()) != "key") return fail("dict entry without a key");
      // Keys and values are siblings in the XML, so the value is the next element after its key,
      // past any other nodes between them.
      pugi::xml_node value = key.next_sibling();
      while (value && value.type() != pugi::node_element) value = value.next_sibling();
      if (!value) return fail("key without a value");
      auto converted = convert(value, depth);
      // Returns directly rather than through fail(), keeping the reason the nested call has
      // already set.
      if (!converted) return std::nullopt;
      entries.push_back({key.child_value(), std::move(*converted)});
      // Moves on to the value, so that the loop's step lands on what follows it; otherwise the
      // value would be taken for the next key.
      key = value;
    }
    return PlistValue::makeDict(std::move(entries));
  }

  std::optional<PlistValue> array(const pugi::xml_node& node, int depth) {
    std::vector<PlistValue> items;
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element) continue;
      auto converted = convert(item, depth);
      if (!converted) return std::nullopt;
      items.push_back(std::move(*converted));
    }
    return PlistValue::makeArray(std::move(items));
  }
};

pugi::xml_node firstElement(const pugi::xml_node& parent) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) return n;
  }
  return {};
}

}  // namespace

PlistValue parsePlist(std::string_view xml, const std::string& name) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    logf("plist: cannot parse %s: %s at offset %td", name.c_str(), parsed.description(),
         parsed.offset);
    return {};
  }
  pugi::xml_node root = firstElement(doc);
  // The plist wrapper is optional: a bare dict or other value is accepted as the root. An empty
  // wrapper leaves no root and is reported below.
  if (root && std::string_view(root.name()) == "plist") root = firstElement(root);
  if (!root) {
    logf("plist: cannot parse %s: no value", name.c_str());
    return {};
  }
  Converter converter;
  std::optional<PlistValue> value = converter.convert(root, 0);
  if (!value) {
    logf("plist: cannot parse %s: %s", name.c_str(), converter.why);
    return {};
  }
  return std::move(*value);
}

PlistValue loadPlist(const std::string& path) {
  const char* why = "";
  const auto bytes = readRegularFile(path, kMaxPlistFileBytes, why);
  if (!bytes) {
    logf("plist: cannot read %s: %s", path.c_str(), why);
    return {};
  }
  // The bytes are viewed as characters without a copy; they outlive the parse, and the result
  // keeps no reference to them.
  return parsePlist(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                    path);
}

}  // namespace engine
