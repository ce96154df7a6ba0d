#pragma once
// The hint layer every activity lays over its scene: a pointing hand that
// slides, taps or blinks to show a small child what to do next, two pulsing
// rings and a hopping arrow that mark a target, and four particle bursts with
// their sounds that celebrate a finished step, tool, unlock or activity.
//
// It has no touch handling: hints never block the player. Every hint ends by
// parking its sprite far outside the screen, so a hint that was stopped or
// used up cannot be seen or hit. A new hint does not stop the old one on the
// same sprite (except Blink); the activity hides first.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class ParticleNode;
class Sprite;
}  // namespace engine

class Hand_Indication : public engine::Layer {
 public:
  /// Where a hint's sprite waits when it is not shown.
  static constexpr engine::Vec2 kParked{10000, 10000};
  /// The hand's fingertip in its picture; every hint pivots and lands there.
  static constexpr engine::Vec2 kFingertip{0.0f, 0.87f};

  /// A hint layer with every sprite hidden and parked; the activity adds it to itself.
  Hand_Indication();
  /// A new hint layer (the usual way to make one).
  static std::unique_ptr<Hand_Indication> create();
  /// A scene holding only a hint layer.
  static std::unique_ptr<engine::Scene> createScene();

  // ---- Hand hints (`repeat` -1 runs until a hide) ----

  /// Appears at `from`, slides to `to` in 1 s, fades out in 0.5 s, jumps back; `repeat` times.
  void OneWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale,
                  int repeat);
  /// Appears at `from`, then slides to `to` and back (1 s each way) `repeat` times.
  void TowWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale,
                  int repeat);
  /// As OneWayMove through `middle` on the way to `end` (1 s each leg).
  void TowMove(engine::Vec2 start, engine::Vec2 middle, engine::Vec2 end, int rotation, float delay,
               float scale, int repeat);
  /// Stops whatever the hand does, then fades it in and out (0.5 s each) at `position`.
  void Blink(engine::Vec2 position, int rotation, float delay, float scale, int repeat);
  /// A tapping finger at `position`; it stays visible after its taps until HideHand.
  void TapEffect(engine::Vec2 position, float delay, float scale, int repeat, int rotation);
  /// Stops the hand, hides and parks it, and puts its pivot back on the fingertip.
  void HideHand();

  // ---- Ring and arrow hints ----

  /// First ring: fades in at `position`, then pulses between 0.7 and 0.6.
  void Round1Indi1(engine::Vec2 position, float delay, int repeat);
  void HideRound1();
  /// Second ring: fades in at `position`, then pulses between 1.0 and 0.9.
  void Round1Indi2(engine::Vec2 position, float delay, int repeat);
  void HideRound2();
  /// Arrow: shown at `position`, hops 10 high on the spot every 0.4 s.
  void Arrow1Indi(engine::Vec2 position, float delay, int repeat);
  void HideArrow1();

  // ---- Celebrations: made at once, started after `delay` ----

  /// A step burst with a sparkle and, 0.2 s later, a praise line (`flag` false), or the
  /// activity burst with its fanfare (`flag` true).
  void Particle(engine::Vec2 position, float delay, bool flag);
  /// Hearts for an unlocked item; `flag` changes nothing.
  void UnlockParticle(engine::Vec2 position, float delay, bool flag);
  /// The burst of a finished tool; `flag` changes nothing.
  void Tool_Done(engine::Vec2 position, float delay, bool flag);
  /// A step burst at `scale` with a sparkle and no praise; it removes itself 1 s after.
  void Particle_WithOut_SFX(engine::Vec2 position, float delay, float scale);

  // ---- What tests and the activities may look at ----

  engine::Sprite* hand() const { return hand_; }
  engine::Sprite* firstRing() const { return ring1_; }
  engine::Sprite* secondRing() const { return ring2_; }
  engine::Sprite* arrow() const { return arrow_; }
  /// The effect each burst made last, or null before the first.
  engine::ParticleNode* stepBurst() const { return stepBurst_; }
  engine::ParticleNode* activityBurst() const { return activityBurst_; }
  engine::ParticleNode* unlockBurst() const { return unlockBurst_; }
  engine::ParticleNode* toolBurst() const { return toolBurst_; }

 private:
  using BurstSlot = engine::ParticleNode* Hand_Indication::*;

  engine::ParticleNode* addBurst(const char* file, engine::Vec2 position, float scale);
  void celebrate(BurstSlot slot, const char* file, engine::Vec2 position, float delay,
                 const char* sound, bool praise);
  void restart(BurstSlot slot, const char* sound);
  void placeHand(engine::Vec2 position, int rotation, float scale);

  engine::Sprite* hand_ = nullptr;
  engine::Sprite* ring1_ = nullptr;
  engine::Sprite* ring2_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::ParticleNode* stepBurst_ = nullptr;
  engine::ParticleNode* activityBurst_ = nullptr;
  engine::ParticleNode* unlockBurst_ = nullptr;
  engine::ParticleNode* toolBurst_ = nullptr;
};
