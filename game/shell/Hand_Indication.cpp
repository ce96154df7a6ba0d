/*
 * Plays hints as chains of timed actions on four sprites built once, and celebrations as particle
 * effects built on each call. A hand hint places the sprite, waits out its delay, then loops.
 * Hand, ring and arrow chains finish by hiding and parking their sprite, except the tap, which
 * leaves the hand showing. Most celebrations store their effect in a slot and start it from a
 * timer on the layer itself, so hiding a sprite does not cancel them.
 */
#include "game/shell/Hand_Indication.h"

#include <cstdint>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "game/shell/scene_with.h"
#include "game/shell/sound_cues.h"

using engine::Vec2;

namespace {

// -1 is all bits set: a loop that outlasts any play session.
std::uint32_t times(int repeat) { return static_cast<std::uint32_t>(repeat); }

// Every hint ends the same way: invisible and out of reach.
std::unique_ptr<engine::Action> vanishAndPark() {
  // Both steps take no time. Fading comes first so the jump is not seen, and the opacity of 0 left
  // behind lets the next hint wait out its delay unseen.
  return engine::chain(engine::fadeTo(0, 0), engine::moveTo(0, Hand_Indication::kParked));
}

engine::Sprite* addParked(engine::Layer& layer, const char* file, float scale, int opacity) {
  auto sprite = engine::Sprite::create(file);
  sprite->setScale(scale);
  sprite->setOpacity(opacity);
  sprite->setPosition(Hand_Indication::kParked);
  return layer.addChild(std::move(sprite));
}

}  // namespace

Hand_Indication::Hand_Indication() {
  hand_ = addParked(*this, "Hand_Indication.png", 0, 0);
  hand_->setAnchor(kFingertip);
  ring1_ = addParked(*this, "Round_indication.png", 0.7f, 0);
  // Scale 0 makes the first pulse grow from nothing to 1.0, since pulseRing sets no starting
  // scale. The first ring starts at 0.7, already its high value.
  ring2_ = addParked(*this, "Round_indication.png", 0, 0);
  // Unlike the hand and rings, the arrow is fully opaque and is switched by visibility, so its
  // hints use show and hide instead of fades.
  arrow_ = addParked(*this, "arrow.png", 1.0f, 255);
  arrow_->setAnchor({0.5f, 0.0f});
  arrow_->setVisible(false);
}

std::unique_ptr<Hand_Indication> Hand_Indication::create() {
  return std::make_unique<Hand_Indication>();
}

std::unique_ptr<engine::Scene> Hand_Indication::createScene() {
  return sceneWith(create());
}

// Leaves opacity and running actions alone; the caller's chain makes the hand visible after its
// delay.
void Hand_Indication::placeHand(Vec2 position, int rotation, float scale) {
  hand_->setPosition(position);
  hand_->setRotation(static_cast<float>(rotation));
  hand_->setScale(scale);
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale,
                                 int repeat) {
  placeHand(from, rotation, scale);
  // Each pass ends faded out, so the fade-in belongs inside the loop, and the jump back to the
  // start happens while the hand is invisible. A pass takes 1.5 s: with delay 1 and repeat 3 the
  // hint ends after 5.5 s.
  auto loop = engine::chain(engine::fadeTo(0, 255), engine::moveTo(1.0f, to),
                            engine::fadeTo(0.5f, 0), engine::moveTo(0, from));
  hand_->runAction(engine::chain(engine::delay(delay),
                                 engine::repeat(std::move(loop), times(repeat)), vanishAndPark()));
}

void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale,
                                 int repeat) {
  placeHand(from, rotation, scale);
  // The hand returns to its start by itself, so it can stay visible between passes and the fade-in
  // sits outside the loop. With delay 0.5 and repeat 2 it ends after 4.5 s.
  auto loop = engine::chain(engine::moveTo(1.0f, to), engine::moveTo(1.0f, from));
  hand_->runAction(engine::chain(engine::delay(delay), engine::fadeTo(0, 255),
                                 engine::repeat(std::move(loop), times(repeat)), vanishAndPark()));
}

void Hand_Indication::TowMove(Vec2 start, Vec2 middle, Vec2 end, int rotation, float delay,
                              float scale, int repeat) {
  placeHand(start, rotation, scale);
  // One pass lasts 2.5 s: two legs of 1 s and the 0.5 s fade, with the jump back to the start
  // taking no time.
  auto loop =
      engine::chain(engine::fadeTo(0, 255), engine::moveTo(1.0f, middle), engine::moveTo(1.0f, end),
                    engine::fadeTo(0.5f, 0), engine::moveTo(0, start));
  hand_->runAction(engine::chain(engine::delay(delay),
                                 engine::repeat(std::move(loop), times(repeat)), vanishAndPark()));
}

void Hand_Indication::Blink(Vec2 position, int rotation, float delay, float scale, int repeat) {
  // Stopping comes before placing, or an older slide would keep pulling the hand away from the new
  // position.
  hand_->stopAllActions();
  placeHand(position, rotation, scale);
  auto loop = engine::chain(engine::fadeTo(0.5f, 255), engine::fadeTo(0.5f, 0));
  hand_->runAction(engine::chain(engine::delay(delay),
                                 engine::repeat(std::move(loop), times(repeat)), vanishAndPark()));
}

void Hand_Indication::TapEffect(Vec2 position, float delay, float scale, int repeat, int rotation) {
  hand_->setPosition(position);
  hand_->setOpacity(0);
  hand_->setRotation(static_cast<float>(rotation));
  // No starting scale is set, so the first step runs from whatever scale the hand has, 0 on a new
  // layer. With scale 0.8 each tap shrinks to 0.7 and returns to 0.8, taking 0.6 s.
  auto tap = engine::chain(engine::scaleTo(0.3f, scale - 0.1f), engine::scaleTo(0.3f, scale));
  hand_->runAction(engine::chain(engine::delay(delay), engine::fadeTo(0, 255),
                                 engine::repeat(std::move(tap), times(repeat))));
}

void Hand_Indication::HideHand() {
  // The actions must stop first; a chain still running would set opacity and position again on its
  // next step.
  hand_->stopAllActions();
  hand_->setOpacity(0);
  hand_->setPosition(kParked);
  hand_->setAnchor(kFingertip);
}

namespace {

void pulseRing(engine::Sprite& ring, Vec2 position, float delay, int repeat, float high,
               float low) {
  ring.setPosition(position);
  // A pulse takes 0.8 s and ends on the low scale. With delay 1 and repeat 5 the ring is parked
  // after 5.1 s, counting the 0.1 s fade-in.
  auto pulse = engine::chain(engine::scaleTo(0.4f, high), engine::scaleTo(0.4f, low));
  ring.runAction(engine::chain(engine::delay(delay), engine::fadeTo(0.1f, 255),
                               engine::repeat(std::move(pulse), times(repeat)), vanishAndPark()));
}

void hideRing(engine::Sprite& ring) {
  ring.stopAllActions();
  ring.setOpacity(0);
  ring.setPosition(Hand_Indication::kParked);
}

}  // namespace

void Hand_Indication::Round1Indi1(Vec2 position, float delay, int repeat) {
  pulseRing(*ring1_, position, delay, repeat, 0.7f, 0.6f);
}

void Hand_Indication::HideRound1() { hideRing(*ring1_); }

void Hand_Indication::Round1Indi2(Vec2 position, float delay, int repeat) {
  pulseRing(*ring2_, position, delay, repeat, 1.0f, 0.9f);
}

void Hand_Indication::HideRound2() { hideRing(*ring2_); }

void Hand_Indication::Arrow1Indi(Vec2 position, float delay, int repeat) {
  arrow_->setPosition(position);
  // With no sideways or upward travel each hop lands where it began, so repeats do not drift.
  auto hop = engine::jumpBy(0.4f, {0, 0}, 10, 1);
  arrow_->runAction(engine::chain(engine::delay(delay), engine::show(),
                                  engine::repeat(std::move(hop), times(repeat)), engine::hide(),
                                  engine::moveTo(0, kParked)));
}

void Hand_Indication::HideArrow1() {
  arrow_->stopAllActions();
  arrow_->setVisible(false);
  arrow_->setPosition(kParked);
}

// The effect is stopped as soon as it is made and waits for a reset to play. The layer owns it;
// the returned pointer is only a reference.
engine::ParticleNode* Hand_Indication::addBurst(const char* file, Vec2 position, float scale) {
  auto effect = engine::ParticleNode::create(file);
  effect->setScale(scale);
  effect->setPosition(position);
  effect->stop();
  return addChild(std::move(effect));
}

// The call-back restarts whatever the slot holds when it fires, not the effect made
// here: a second call within the delay replaces the slot, so the first burst never
// plays and the second one is restarted twice.
void Hand_Indication::restart(BurstSlot slot, const char* sound) {
  if (engine::ParticleNode* effect = this->*slot) effect->reset();
  playEffectOnce(sound);
}

void Hand_Indication::celebrate(BurstSlot slot, const char* file, Vec2 position, float delay,
                                const char* sound, bool praise) {
  this->*slot = addBurst(file, position, 1.0f);
  engine::ActionList steps;
  steps.push_back(engine::delay(delay));
  steps.push_back(engine::call([this, slot, sound] { restart(slot, sound); }));
  if (praise) {
    steps.push_back(engine::delay(0.2f));
    steps.push_back(engine::call([] { Appriciation(); }));
  }
  runAction(engine::chain(std::move(steps)));
}

// The two kinds use separate slots, so a step burst still waiting is not replaced when the
// activity burst is made.
void Hand_Indication::Particle(Vec2 position, float delay, bool flag) {
  if (flag) {
    celebrate(&Hand_Indication::activityBurst_, "ALL_IN_ONE_3.plist", position, delay,
              "View_Complete_Sfx.mp3", false);
  } else {
    celebrate(&Hand_Indication::stepBurst_, "Tool_Complete.plist", position, delay,
              "Sparkle_SFx.mp3", true);
  }
}

void Hand_Indication::UnlockParticle(Vec2 position, float delay, bool) {
  celebrate(&Hand_Indication::unlockBurst_, "heartsSuccess.plist", position, delay,
            "fix_success.mp3", false);
}

// Plays the same sound as UnlockParticle but has its own slot, so neither call replaces the
// other's effect.
void Hand_Indication::Tool_Done(Vec2 position, float delay, bool) {
  celebrate(&Hand_Indication::toolBurst_, "dogIsClean.plist", position, delay, "fix_success.mp3",
            false);
}

void Hand_Indication::Particle_WithOut_SFX(Vec2 position, float delay, float scale) {
  engine::ParticleNode* effect = addBurst("Tool_Complete.plist", position, scale);
  // The chain runs on the effect and refers to it directly instead of through a slot, so
  // overlapping calls each play their own burst. Removal comes last because it ends the node
  // running the chain. With delay 0.5 it plays at 0.5 s and is gone at 1.5 s.
  effect->runAction(engine::chain(engine::delay(delay), engine::call([effect] {
                                    effect->reset();
                                    playEffectOnce("Sparkle_SFx.mp3");
                                  }),
                                  engine::delay(1.0f), engine::removeSelf()));
}
