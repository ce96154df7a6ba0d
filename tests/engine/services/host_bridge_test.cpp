/*
 * Exercises a recording host that takes the place of the platform's static Java methods. Each call
 * carries a class, a method name, a JNI signature and a list of arguments; the host checks the
 * arguments against the signature, records the call and replies with whatever the test set for
 * that method name. The signature helpers are tested first, since both the fit check and the
 * choice between a text reply and none rest on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/recording_host.h"
#include "log_capture.h"

using engine::HostArg;
using engine::RecordingHost;

namespace {
constexpr const char* kSdk = "com/sdk/quorvix/Quorvix";
constexpr const char* kText = "()Ljava/lang/String;";
}  // namespace

TEST(HostSignature, ArgumentsMustMatchTheParametersOneByOne) {
  struct Case {
    const char* signature;
    std::vector<HostArg> args;
    bool fits;
  };
  // The misfits cover too many arguments, too few, the wrong type and the right types in the wrong
  // order. J is a long and does not accept an int argument. A signature lacking a bracket, or
  // empty, fits nothing, even with no arguments.
  const Case cases[] = {
      {"()V", {}, true},
      {"(I)V", {4}, true},
      {"(IIII)V", {0, 0, 0, 0}, true},
      {"(Ljava/lang/String;)V", {std::string("level_start")}, true},
      {"(I)Ljava/lang/String;", {3}, true},
      {"(ILjava/lang/String;)V", {1, std::string("x")}, true},
      {"()V", {1}, false},
      {"(IIII)V", {0, 0, 0}, false},
      {"(I)V", {std::string("4")}, false},
      {"(Ljava/lang/String;)V", {4}, false},
      {"(ILjava/lang/String;)V", {std::string("x"), 1}, false},
      {"(J)V", {1}, false},
      {"I)V", {1}, false},
      {"(I", {1}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::argsFitSignature(c.signature, c.args), c.fits) << c.signature;
  }
}

TEST(HostSignature, TellsTextResultsFromOthers) {
  EXPECT_TRUE(engine::returnsText(kText));
  EXPECT_TRUE(engine::returnsText("(I)Ljava/lang/String;"));
  EXPECT_FALSE(engine::returnsText("()V"));
  // String is a parameter here and the result is V, so only the part after the closing bracket may
  // decide.
  EXPECT_FALSE(engine::returnsText("(Ljava/lang/String;)V"));
  EXPECT_FALSE(engine::returnsText("()I"));
}

TEST(RecordingHost, EveryMethodIsFoundWithEmptyTextUnlessTheTestSaysOtherwise) {
  RecordingHost host;
  const auto unset = host.callStatic(kSdk, "isIconLoaded", kText, {});
  // Without any setup a method counts as found and returns empty text, so a test need prepare only
  // the answers it cares about.
  EXPECT_TRUE(unset.found);
  EXPECT_EQ(unset.text, "");

  host.setAnswer("bannerHeight", "50");
  // An answer for a method whose signature returns nothing is dropped: the text below stays empty.
  host.setAnswer("interstitialAd", "ignored: returns nothing");
  host.setMissing("isLoadinterstitialAd");
  const auto height = host.callStatic(kSdk, "bannerHeight", kText, {});
  const auto shown = host.callStatic(kSdk, "interstitialAd", "()V", {});
  const auto missing = host.callStatic(kSdk, "isLoadinterstitialAd", kText, {});
  EXPECT_TRUE(height.found);
  EXPECT_EQ(height.text, "50");
  EXPECT_TRUE(shown.found);
  EXPECT_EQ(shown.text, "");
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.text, "");

  // Forgets the answers and the missing marks alike, so both methods go back to the default.
  host.resetAnswers();
  EXPECT_TRUE(host.callStatic(kSdk, "isLoadinterstitialAd", kText, {}).found);
  EXPECT_EQ(host.callStatic(kSdk, "bannerHeight", kText, {}).text, "");
}

TEST(RecordingHost, RecordsEachCallWithItsArgumentsAndAnswerInOrder) {
  RecordingHost host;
  host.setAnswer("Show_Level_call", "Level 3");
  // A call to a missing method is still recorded; it ends in "not found" instead of "done".
  host.setMissing("Review_Popup");
  host.callStatic(kSdk, "hideBanner", "()V", {});
  host.callStatic(kSdk, "showIconAd", "(IIII)V", {0, 0, 0, 0});
  host.callStatic("org/salon/Host", "firebaseEvent", "(Ljava/lang/String;)V",
                  {std::string("level start")});
  host.callStatic("org/salon/Host", "Show_Level_call", "(I)Ljava/lang/String;", {3});
  host.callStatic("org/salon/Host", "Review_Popup", "()V", {});

  EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"hideBanner", "showIconAd",
                                                          "firebaseEvent", "Show_Level_call",
                                                          "Review_Popup"}));
  std::vector<std::string> lines;
  for (const auto& call : host.calls()) lines.push_back(engine::formatHostCall(call));
  // The ending tells the outcome: "done" for a method without a result, the quoted text for one
  // that returns it. Text arguments are quoted too, which sets "4" apart from 4.
  const std::vector<std::string> expected = {
      "com/sdk/quorvix/Quorvix.hideBanner ()V () -> done",
      "com/sdk/quorvix/Quorvix.showIconAd (IIII)V (0, 0, 0, 0) -> done",
      "org/salon/Host.firebaseEvent (Ljava/lang/String;)V (\"level start\") -> done",
      "org/salon/Host.Show_Level_call (I)Ljava/lang/String; (3) -> \"Level 3\"",
      "org/salon/Host.Review_Popup ()V () -> not found",
  };
  EXPECT_EQ(lines, expected);

  const auto icons = host.callsTo("showIconAd");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].args, (std::vector<HostArg>{0, 0, 0, 0}));
  // Drops the recorded calls but keeps the answers. The next call names another class and still
  // gets "Level 3", because answers are looked up by method name alone.
  host.clearCalls();
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(host.callStatic("c", "Show_Level_call", "(I)Ljava/lang/String;", {1}).text,
            "Level 3");
}

TEST(RecordingHost, FlagsAndLogsArgumentsThatDoNotFitTheSignature) {
  RecordingHost host;
  LogCapture log;
  host.callStatic(kSdk, "showRectangleBanner", "(I)V", {4});
  // Two arguments for four parameters: the call is recorded all the same, but flagged and logged
  // once. The fitting call before it adds no log line.
  host.callStatic(kSdk, "showIconAd", "(IIII)V", {10, 20});
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_TRUE(host.calls()[0].argsFit);
  EXPECT_FALSE(host.calls()[1].argsFit);
  EXPECT_EQ(log.count("do not fit showIconAd"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}
