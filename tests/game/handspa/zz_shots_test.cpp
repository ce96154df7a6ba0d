/*
 * Plays the hand spa through to Tool_No 12 and saves a picture of each step under /tmp/hs, plus
 * one partway through the first.
 */
#include <gtest/gtest.h>
#include "tests/game/handspa/handspa_fixture.h"
namespace handspa_test { namespace {
TEST(Shots, Walk) {
  GameHarness h;
  View* view = openHandSpa(h);
  ASSERT_NE(view, nullptr);
  h.screenshot("/tmp/hs/0.png");
  playToTheEnd(h, *view, [&](int n) {
    if (n == 1) { h.advanceSeconds(3); h.screenshot("/tmp/hs/1mid.png"); }
    // Waiting for the tool's actions to end keeps a tool in flight out of the picture.
    waitFor(h, [&] { return view->Tool_No > n && view->Tool_Sprite->numberOfRunningActions() == 0; }, 10);
    h.advanceSeconds(0.6);
    h.screenshot("/tmp/hs/" + std::to_string(n) + ".png"); });
  h.advanceSeconds(3);
  h.screenshot("/tmp/hs/end.png");
  EXPECT_EQ(view->Tool_No, 12);
}
}}
