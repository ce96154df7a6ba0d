/*
 * Parses property lists from text and from disk and checks the value tree that comes back. Lookups
 * go by key or by item, and a missing key or a wrong kind yields a fallback. Input that cannot be
 * read gives an empty value and a log line naming the source, so the tests capture the log as well
 * as the result.
 */
#include "engine/render/plist.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

using engine::PlistValue;
using Kind = PlistValue::Kind;
using namespace testing_support;

constexpr const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>120</integer>
  <key>angle</key><real>-90.5</real>
  <key>textureFileName</key><string>spark.png</string>
  <key>yCoordFlipped</key><true/>
  <key>unused</key><false/>
  <key>sizes</key><array><real>1</real><integer>2</integer><string>3.5</string></array>
  <key>nested</key><dict><key>inner</key><string>deep</string></dict>
</dict>
</plist>)";

TEST(Plist, ReadsEveryKindOfValueInOrder) {
  LogCapture log;
  const PlistValue root = engine::parsePlist(kSample, "sample");
  ASSERT_EQ(root.kind(), Kind::Dict);
  ASSERT_EQ(root.entries().size(), 7u);
  EXPECT_EQ(root.entries()[0].key, "maxParticles");
  EXPECT_EQ(root.find("maxParticles")->kind(), Kind::Integer);
  EXPECT_EQ(root.numberAt("maxParticles"), 120);
  EXPECT_EQ(root.numberAt("angle"), -90.5);
  EXPECT_EQ(root.textAt("textureFileName"), "spark.png");
  EXPECT_TRUE(root.find("yCoordFlipped")->boolean());
  // Passes true as the fallback, so the false must have come from the document.
  EXPECT_FALSE(root.find("unused")->boolean(true));
  const auto& sizes = root.find("sizes")->items();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1].number(), 2);
  EXPECT_EQ(sizes[2].number(), 3.5);  // numbers written as strings still read as numbers
  EXPECT_EQ(root.find("nested")->textAt("inner"), "deep");
  EXPECT_TRUE(log.lines().empty());
}

TEST(Plist, AbsentKeysAndWrongKindsFallBack) {
  const PlistValue root = engine::parsePlist(kSample, "sample");
  EXPECT_EQ(root.find("missing"), nullptr);
  EXPECT_EQ(root.numberAt("missing", 7), 7);
  EXPECT_EQ(root.numberAt("textureFileName", -1), -1);
  EXPECT_EQ(root.textAt("angle"), "");
  // Looking up a key in an array finds nothing, just like a missing key in a dictionary.
  EXPECT_EQ(root.find("sizes")->find("x"), nullptr);
}

// Wraps the given number of arrays inside each other, so depth counts arrays and not the outer
// plist element.
std::string nested(int depth) {
  std::string xml = "<plist>";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

// Together with the case one level deeper below, this pins the limit from both sides.
TEST(Plist, NestingUpToTheLimitIsRead) {
  const PlistValue root = engine::parsePlist(nested(engine::kMaxPlistDepth), "deep");
  EXPECT_EQ(root.kind(), Kind::Array);
}

struct BadPlist {
  const char* name;
  std::string xml;
  const char* logged;
};

TEST(Plist, MalformedInputGivesAnEmptyValueAndOneLogLine) {
  const BadPlist cases[] = {
      {"not xml", "this is not xml <<<", "cannot parse"},
      {"unclosed", "<plist><dict><key>a</key><integer>1</integer>", "cannot parse"},
      {"bad integer", "<plist><dict><key>a</key><integer>1x</integer></dict></plist>",
       "bad integer"},
      {"bad real", "<plist><array><real>--2</real></array></plist>", "bad real"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>", "key without a value"},
      {"value without key", "<plist><dict><string>a</string></dict></plist>", "without a key"},
      {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>", "unknown element"},
      {"empty", "", "cannot parse"},
      {"one too deep", nested(engine::kMaxPlistDepth + 1), "nested too deeply"},
      {"200,000 deep", nested(200000), "nested too deeply"},
  };
  // Each case gets its own log capture and a reset allocation mark, so one line and one peak
  // belong to that case alone. The peak must stay under the ceiling even for the 200,000 levels.
  for (const BadPlist& bad : cases) {
    SCOPED_TRACE(bad.name);
    LogCapture log;
    resetLargestAllocation();
    EXPECT_TRUE(engine::parsePlist(bad.xml, "bad.plist").isEmpty());
    EXPECT_LT(largestAllocation(), kAllocationCeiling);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(bad.logged)) << log.lines()[0];
    EXPECT_TRUE(log.contains("bad.plist"));
  }
}

TEST(Plist, FilesAreReadAndMissingOnesLogged) {
  const auto dir = freshDirectory("plist");
  const std::string text = kSample;
  // Written as raw bytes, so the file holds the very text the parser tests use.
  writeFile(dir / "a.plist", std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(engine::loadPlist((dir / "a.plist").string()).numberAt("maxParticles"), 120);
  // Capturing starts after the good load, so the logged name comes from the missing file.
  LogCapture log;
  EXPECT_TRUE(engine::loadPlist((dir / "none.plist").string()).isEmpty());
  EXPECT_TRUE(log.contains("none.plist"));
}

}  // namespace
