#pragma once
// Most tools of the two spas do one thing with different numbers: an
// invisible probe at the tool's working point is rubbed over overlays on the
// client, each touched overlay fades a step, the progress bar gains a step, an
// overlay faded far enough is done, and the tool is done once every overlay
// (or every counted group) is. So such a tool is a row of numbers, RubTool,
// and one call, ToolFlow::rubOff, with the overlays it works on:
//
//   constexpr RubTool kPolishRemover{.probeOffset = {0, 50}, .opacityStep = 10,
//                                    .progressStep = 0.5f, .soundEvery = 0.84f,
//                                    .sound = "Nailpolish_remover.mp3",
//                                    .hides = RubHints::HandAndRing, .finishedCount = 10};
//   void View_1_HandSpa::Tool_4() {
//     rubOff(kPolishRemover, {{.targets = Polish, .counter = Thumb[4]}});
//   }
//
// A step works only once the bar's last step has run (every tool's pace), and
// the rubbing sound starts at most once per `soundEvery` (a delay on BG).

#include <span>

#include "engine/core/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// When the rubbing sound may start.
enum class RubSound {
  OnTarget,   ///< on a step that works a target
  EveryStep,  ///< on every step the pace allows, touching or not
};

/// What the touched target's hint hand hides.
enum class RubHints { Hand, HandAndRing };

/// Where the step burst of a finished piece plays.
enum class RubBurst {
  EachTarget,  ///< on each target as it is done
  EachGroup,   ///< on the group's done mark when the group is done
};

/// One rubbing tool: the columns of the tools' tables.
struct RubTool {
  /// The working point, from the finger, in layer points.
  engine::Vec2 probeOffset{};
  /// A target is worked while its opacity is above this.
  int workedAbove = 40;
  /// Opacity taken off a touched target per step.
  int opacityStep = 10;
  /// A target at or below this opacity is done and cleared to 0.
  int doneAtOrBelow = 50;
  /// Per cent the bar gains per worked target, and how long that takes (the pace).
  float progressStep = 0.5f;
  float progressSeconds = 0.05f;
  /// The rubbing sound and the shortest time between two of its starts.
  float soundEvery = 0;
  const char* sound = nullptr;
  RubSound soundWhen = RubSound::OnTarget;
  RubHints hides = RubHints::Hand;
  RubBurst burst = RubBurst::EachTarget;
  /// The sparkle (Wand_Particle) follows the finger.
  bool sparkleFollows = false;
  /// A group with a counter is done when the counter's tag reaches this; a group without
  /// one is done when every target is cleared.
  int finishedCount = 0;
};

/// The targets one rubOff call works on, as a group that finishes together.
struct RubGroup {
  /// Targets by number (entry 0 and other null entries are skipped).
  std::span<engine::Sprite* const> targets;
  /// The node whose tag counts the group's finished targets (a thumbnail, a target), or
  /// null when cleared opacities tell.
  engine::Node* counter = nullptr;
  /// The hint hand a touched target hides (0: the one numbered like the target).
  int hint = 0;
  /// Tagged 1 when the group is done; its place is where a group burst plays.
  engine::Node* doneMark = nullptr;
};
