/*
 * Pins down how a command line becomes an Options value. parseOptions returns the options together
 * with an error text, which is empty when the line was accepted, so the tests look at the error
 * before they trust a field. Refused lines are matched by a piece of their message, which leaves
 * the rest of the wording free.
 */
#include "host/common/options.h"

#include <gtest/gtest.h>

namespace salon::host {
namespace {

TEST(Options, DefaultsSuitAChildAtADesktop) {
  // The list holds no program name: its first element is already an option.
  const ParsedOptions p = parseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.ads, AdsMode::None);
  EXPECT_EQ(p.options.frame, (engine::Size{1024, 768}));
  // Unset differs from 0, which is itself an accepted value for both.
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_FALSE(p.options.seconds.has_value());
}

TEST(Options, EveryOptionReachesItsField) {
  // Mixes "--name value" with "--name=value", and gives "-" as a value although it starts like an
  // option.
  const ParsedOptions p = parseOptions(
      {"--headless", "--script", "-", "--seconds=2.5", "--writable-dir", "/tmp/w", "--assets",
       "/tmp/a", "--seed", "42", "--frame", "2400x1080", "--host-log", "h.jsonl",
       "--audio-log=a.jsonl", "--log", "d.log", "--ads", "simulate"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.writableDir, "/tmp/w");
  EXPECT_EQ(o.assetsDir, "/tmp/a");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frame, (engine::Size{2400, 1080}));
  EXPECT_EQ(o.hostLog, "h.jsonl");
  EXPECT_EQ(o.audioLog, "a.jsonl");
  EXPECT_EQ(o.log, "d.log");
  EXPECT_EQ(o.ads, AdsMode::Simulate);
  // None of these was given, so an option wired to the wrong field shows up here.
  EXPECT_FALSE(o.fullscreen || o.kiosk || o.noMusic || o.noEffects || o.version);

  const Options w =
      parseOptions({"--fullscreen", "--kiosk", "--no-music", "--no-effects", "--version"}).options;
  EXPECT_TRUE(w.fullscreen && w.kiosk && w.noMusic && w.noEffects && w.version);
}

TEST(Options, BadCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The seed 99999999999999999999 is above 2^64 - 1 and must be refused, not wrapped. 1e999
  // overflows a double and counts as out of range, while a frame side too long for an integer
  // counts as malformed. 0x768 is width 0 and height 768, not a hexadecimal number.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--script"}, "--script needs a value"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "12abc"}, "--seed needs a whole number"},
      {{"--seed", "99999999999999999999"}, "from 0 to 18446744073709551615"},
      {{"--seconds", "soon"}, "--seconds: 'soon' is not a number of seconds"},
      {{"--seconds", "-1"}, "--seconds: '-1' is outside the range of 0 to 86400 seconds"},
      {{"--seconds", "100000"}, "'100000' is outside the range of 0 to 86400 seconds"},
      {{"--seconds", "1e999"}, "'1e999' is outside the range of 0 to 86400 seconds"},
      {{"--frame", "1024"}, "--frame: '1024' is not WIDTHxHEIGHT"},
      {{"--frame", "1024x768x2"}, "is not WIDTHxHEIGHT"},
      {{"--frame", "0x768"}, "'0x768' is outside the range of 1 to 8192 pixels a side"},
      {{"--frame", "1024x9000"}, "outside the range of 1 to 8192 pixels"},
      {{"--frame", "99999999999999999999x2"}, "is not WIDTHxHEIGHT"},
      {{"--ads", "all"}, "--ads takes none or simulate"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--kiosk=1"}, "--kiosk takes no value"},
  };
  for (const auto& c : cases) {
    const ParsedOptions p = parseOptions(c.args);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << p.error;
  }
}

TEST(Options, HelpNamesEveryOption) {
  const std::string help = helpText();
  for (const char* name : {"--headless", "--script", "--seconds", "--writable-dir", "--assets",
                           "--seed", "--frame", "--host-log", "--audio-log", "--log", "--ads",
                           "--fullscreen", "--kiosk", "--no-music", "--no-effects", "--version",
                           "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  // Help comes back as a field: parsing itself neither prints nor exits.
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

}  // namespace
}  // namespace salon::host
