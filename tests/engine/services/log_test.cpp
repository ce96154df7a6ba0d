/*
 * Checks logf through a sink that stores lines in a local variable, and clears that sink before
 * the local goes out of scope.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, FormatsPrintfStyleIntoTheInstalledSink) {
  std::vector<std::string> lines;
  engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  engine::logf("Framesize.width=%f ,Framesize.height=%f", 2400.0, 1080.0);
  engine::logf("Side_Panel_Click %d", 7);
  engine::setLogSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Framesize.width=2400.000000 ,Framesize.height=1080.000000");
  EXPECT_EQ(lines[1], "Side_Panel_Click 7");
}

TEST(Log, LongLinesAreNotCut) {
  std::string got;
  engine::setLogSink([&](std::string_view line) { got = line; });
  // Long enough to overrun a formatting buffer of a few kilobytes; comparing the whole string also
  // catches a lost tail.
  const std::string path(5000, 'p');
  engine::logf("File path ::  %s", path.c_str());
  engine::setLogSink({});
  EXPECT_EQ(got, "File path ::  " + path);
}
