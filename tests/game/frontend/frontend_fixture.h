#pragma once
// What the front-end screen tests share: the real game on the harness, a way
// to put one screen on it directly, and readers for the host calls and the
// labels the screens show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/label.h"
#include "engine/services/recording_host.h"
#include "tests/game/harness/game_harness.h"

namespace frontend_test {

using game_test::GameHarness;
using game_test::HarnessOptions;

/// Forgets the records so far, replaces whatever runs with a new `Screen`, and returns it.
template <class Screen>
Screen* showScreen(GameHarness& h) {
  h.clearRecords();
  h.engine().scenes().replaceScene(Screen::createScene());
  auto* screen = dynamic_cast<Screen*>(h.screen());
  EXPECT_NE(screen, nullptr) << "the scene does not hold a " << typeid(Screen).name();
  return screen;
}

/// True while the running screen is a `Screen`.
template <class Screen>
bool showing(const GameHarness& h) {
  return dynamic_cast<Screen*>(h.screen()) != nullptr;
}

/// The running node that shows `file`; the test fails when there is none.
inline engine::Node& pictureNode(GameHarness& h, const std::string& file) {
  engine::Node* node = h.findByPicture(file);
  EXPECT_NE(node, nullptr) << file;
  return *node;
}

/// The int arguments of one host call.
inline std::vector<int> intArgs(const engine::HostCall& call) {
  std::vector<int> out;
  for (const engine::HostArg& arg : call.args)
    if (const int* v = std::get_if<int>(&arg)) out.push_back(*v);
  return out;
}

/// The rectangles sent to "showIconAd", oldest first.
inline std::vector<std::vector<int>> iconAdRects(GameHarness& h) {
  std::vector<std::vector<int>> out;
  for (const engine::HostCall& call : h.host().callsTo("showIconAd")) out.push_back(intArgs(call));
  return out;
}

/// How many times the host was asked for `method`.
inline std::size_t callCount(GameHarness& h, const std::string& method) {
  return h.host().callsTo(method).size();
}

/// Position of the first call of `method` among the host calls, or -1.
inline int firstCallIndex(GameHarness& h, const std::string& method) {
  const std::vector<std::string> names = h.hostMethods();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == method) return static_cast<int>(i);
  return -1;
}

/// Steps frame by frame until `done` holds or `limit` seconds have passed; returns the
/// seconds it took, or -1 when it never held.
inline double secondsUntil(GameHarness& h, const std::function<bool()>& done, double limit) {
  const double start = h.seconds();
  while (h.seconds() - start < limit + 1e-9) {
    if (done()) return h.seconds() - start;
    h.advanceFrames(1);
  }
  return done() ? h.seconds() - start : -1;
}

/// One text a label showed and when it first showed it.
struct Shown {
  double seconds;
  std::string text;
};

/// Every new text the label `pick` finds shows, frame by frame, until `stop` holds or
/// `limit` seconds have passed; the text it shows at the call is not new. `pick` may
/// answer null; a label that is null, hidden or of scale 0 shows nothing. Times count from
/// the call.
inline std::vector<Shown> traceLabel(GameHarness& h,
                                     const std::function<const engine::Label*()>& pick,
                                     const std::function<bool()>& stop, double limit) {
  auto seen = [&pick]() -> std::string {
    const engine::Label* label = pick();
    if (label == nullptr || !label->isVisible() || label->scaleX() == 0) return {};
    return label->text();
  };
  std::vector<Shown> out;
  std::string last = seen();
  const double start = h.seconds();
  while (!stop() && h.seconds() - start < limit + 1e-9) {
    h.advanceFrames(1);
    const std::string text = seen();
    if (!text.empty() && text != last) out.push_back({h.seconds() - start, text});
    if (!text.empty()) last = text;
  }
  return out;
}

/// Half a frame: the slack of a moment measured in whole frames.
inline constexpr double kHalfFrame = 0.5 / 60.0;
/// One frame.
inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace frontend_test
