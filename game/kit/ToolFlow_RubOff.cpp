/*
 * Turns one drag step of a rubbing tool into fading overlays, a moving progress bar and finally a
 * finished tool. rubOff places the probe first, because rubTarget tests each overlay against it,
 * and then does no work while the bar is still running, so the pace comes from the bar's action
 * and not from how often the finger moves. Progress is kept in the overlays' opacities and in node
 * tags, which groupDone reads back.
 */
#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/kit/ToolFlow.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;

namespace {

constexpr float kFullBar = 100;
constexpr float kBurstDelay = 0.1f;

}  // namespace

void ToolFlow::rubOff(const RubTool& tool, std::initializer_list<RubGroup> groups) {
  Probe->setPosition(Touch_Point + tool.probeOffset);
  if (tool.sparkleFollows && Wand_Particle != nullptr) Wand_Particle->setPosition(Touch_Point);
  if (Progress_Bar->numberOfRunningActions() > 0) return;
  if (tool.soundWhen == RubSound::EveryStep) rubSound(tool);

  bool allDone = true;
  float gain = 0;
  for (const RubGroup& group : groups) {
    for (std::size_t k = 0; k < group.targets.size(); ++k) {
      // rubTarget stands first because it does the fading; the tests after it only decide whether
      // this finish closes the group for the first time.
      if (rubTarget(tool, group, static_cast<int>(k), gain) && group.doneMark != nullptr &&
          group.doneMark->tag() != 1 && groupDone(tool, group)) {
        group.doneMark->setTag(1);
        if (tool.burst == RubBurst::EachGroup)
          hintHand(1)->Particle(group.doneMark->position(), kBurstDelay, false);
      }
    }
    allDone = allDone && groupDone(tool, group);
  }
  // One bar step for all the targets worked together, so none of their gains is lost.
  if (gain > 0) {
    const float from = Progress_Bar->percentage();
    // Two targets worked at 0.5 each gain 1, so a bar at 99.5 is capped at 100.
    const float to = from + gain < kFullBar ? from + gain : kFullBar;
    Progress_Bar->runAction(progressFromTo(tool.progressSeconds, from, to));
  }
  if (allDone) finishTool();
}

// Works target k of the group if the probe is on it, adding its bar step to `gain`; true
// when that finished it.
bool ToolFlow::rubTarget(const RubTool& tool, const RubGroup& group, int k, float& gain) {
  Sprite* target = group.targets[static_cast<std::size_t>(k)];
  if (target == nullptr || target->opacity() <= tool.workedAbove ||
      !parts::overlaps(*target, *Probe)) {
    return false;
  }
  if (tool.soundWhen == RubSound::OnTarget) rubSound(tool);
  if (const int hintNo = group.hint != 0 ? group.hint : k; hintNo >= 1 && hintNo <= kHintHands) {
    Hand_Indication* hint = hintHand(hintNo);
    hint->HideHand();
    if (tool.hides == RubHints::HandAndRing) hint->HideRound1();
  }

  // With the default numbers a target at 60 drops to 50, counts as done and is cleared to 0. That
  // is below workedAbove, so later steps pass it over and the counter rises once per target.
  target->setOpacity(target->opacity() - tool.opacityStep);
  gain += tool.progressStep;
  if (target->opacity() > tool.doneAtOrBelow) return false;

  if (tool.burst == RubBurst::EachTarget)
    hintHand(1)->Particle(target->position(), kBurstDelay, false);
  target->setOpacity(0);
  if (group.counter != nullptr) group.counter->setTag(group.counter->tag() + 1);
  return true;
}

bool ToolFlow::groupDone(const RubTool& tool, const RubGroup& group) const {
  // A counter overrules the opacities: uncleared targets do not hold the group back once the tag
  // is high enough.
  if (group.counter != nullptr) return group.counter->tag() >= tool.finishedCount;
  for (const Sprite* target : group.targets)
    if (target != nullptr && target->opacity() != 0) return false;
  return true;
}

void ToolFlow::rubSound(const RubTool& tool) {
  if (tool.sound == nullptr || BG->numberOfRunningActions() > 0) return;
  BG->runAction(delay(tool.soundEvery));
  playEffectOnce(tool.sound);
}
