/*
 * Checks that desktop settings survive a save and reload through a real file in a temporary
 * folder, that damaged files fall back to defaults, and where the settings path leads. The last
 * test feeds ParentHold invented clock readings, so its three seconds take no real time.
 */
#include "host/desktop/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/desktop/parent_hold.h"
#include "log_reader.h"

namespace salon::host {
namespace {

TEST(DesktopSettings, WhatIsSavedIsWhatTheNextLaunchReads) {
  test::TempDir dir;
  const std::string path = dir / "config/salon/settings.json";
  EXPECT_EQ(loadSettings(path), DesktopSettings{}) << "no file yet: the defaults";
  const DesktopSettings saved{WindowPlace{-20, 40, 800, 500}, false, true};
  ASSERT_TRUE(saveSettings(path, saved)) << "the folder is made";
  EXPECT_EQ(loadSettings(path), saved);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(DesktopSettings, ADamagedFileGivesTheDefaultsForWhatItCannotSay) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  struct Case {
    std::string text;
    DesktopSettings expected;
  };
  // A bad entry costs only itself: in the third case "music" is a string and reads as true, while
  // "effects" still reads as false. A window is taken whole or not at all.
  const Case cases[] = {
      {"{\"music\": false, \"window\": {\"x\"", {}},
      {"[1, 2]", {}},
      {"{\"music\": \"no\", \"effects\": false}", {std::nullopt, true, false}},
      {R"({"window": {"x": 0, "y": 0, "width": 0, "height": 600}})", {}},
      {R"({"window": {"x": 0, "y": 0, "width": 99999999999, "height": 600}})", {}},
      {R"({"window": {"x": 5, "y": 6, "width": 640.5, "height": 480}})", {}},
      {R"({"window": {"x": 5, "y": 6, "width": 640, "height": 480}, "music": false})",
       {WindowPlace{5, 6, 640, 480}, false, true}},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(loadSettings(path), c.expected) << c.text;
  }
}

TEST(DesktopSettings, TheConfigurationDirectoryFollowsXdg) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied, because the setenv calls below may invalidate the pointer that getenv returned.
  const std::string kept = config ? config : "";
  setenv("XDG_CONFIG_HOME", "/somewhere", 1);
  EXPECT_EQ(settingsPath(), "/somewhere/salon/settings.json");
  // An empty variable counts as unset, so the path falls back to HOME.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(settingsPath(), std::string(std::getenv("HOME")) + "/.config/salon/settings.json");
  if (config) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST(ParentHold, OnlyAnUnbrokenHoldOfThreeSecondsEndsTheKiosk) {
  ParentHold hold;
  EXPECT_FALSE(hold.update(true, 10.0));
  EXPECT_FALSE(hold.update(true, 12.9));
  EXPECT_FALSE(hold.update(false, 13.0)) << "let go just before";
  EXPECT_FALSE(hold.update(true, 13.1));
  // Counting began again at 13.1, so 16.0 is only 2.9 seconds in.
  EXPECT_FALSE(hold.update(true, 16.0));
  EXPECT_TRUE(hold.update(true, 16.1));
}

}  // namespace
}  // namespace salon::host
