/*
 * Checks the JSON writing helpers from both sides: exact text where the spelling matters, and a
 * parse by nlohmann's library where only the meaning does. The quoting cases feed raw bytes and
 * compare the whole quoted string, while the writer cases chain calls on one object and read its
 * text after the outermost container is closed.
 */
#include "host/common/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace salon::host {
namespace {

TEST(JsonQuote, EscapesWhatJsonForbidsAndKeepsTheRest) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir", "\"C:\\\\dir\""},
      {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"Marker Felt.ttf", "\"Marker Felt.ttf\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
      {"\xf0\x9f\x92\x85 nails", "\"\xf0\x9f\x92\x85 nails\""},
      {"stray \xff" " byte", "\"stray \\ufffd byte\""},
      {"cut \xc3", "\"cut \\ufffd\""},
      {"overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonQuote(c.in), c.out) << c.in;
}

TEST(JsonWriter, NestedValuesReadBackByAnIndependentParser) {
  JsonWriter w;
  w.beginObject();
  w.key("name").value("a \"b\"\n");
  w.key("list").beginArray().value(1).value(-2).value(true).null().endArray();
  w.key("empty").beginObject().endObject();
  w.key("nested").beginArray().beginArray().value(0.25).endArray().beginObject().key("k").value(
      false).endObject().endArray();
  // The largest unsigned 64-bit value: a detour through a signed integer or a double would change
  // it.
  w.key("big").value(18446744073709551615ull);
  w.endObject();
  const auto j = nlohmann::json::parse(w.text());
  EXPECT_EQ(j["name"], "a \"b\"\n");
  EXPECT_EQ(j["list"], nlohmann::json::parse("[1, -2, true, null]"));
  EXPECT_TRUE(j["empty"].is_object() && j["empty"].empty());
  EXPECT_EQ(j["nested"][0][0], 0.25);
  EXPECT_EQ(j["nested"][1]["k"], false);
  EXPECT_EQ(j["big"].get<unsigned long long>(), 18446744073709551615ull);
}

TEST(JsonWriter, FloatsKeepTheirOwnDigitsAndNonFiniteBecomesNull) {
  JsonWriter w;
  // 0.7f widened to double is about 0.699999988, so a float has to be printed with the digits that
  // identify it as a float. JSON has no NaN or infinity, hence null.
  w.beginArray().value(0.7f).value(1024.0f).value(0.1).value(std::nanf(""));
  w.value(std::numeric_limits<double>::infinity()).endArray();
  EXPECT_EQ(w.text(), "[0.7, 1024, 0.1, null, null]");
}

}  // namespace
}  // namespace salon::host
