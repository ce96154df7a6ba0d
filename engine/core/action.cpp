/*
 * Drives an action's life: start() binds and rewinds it, then each advance() hands dt to the
 * subclass's proceed() and passes back unused time. Timed actions turn elapsed time into progress;
 * instant ones fire once. The stopped state is looked up through the enclosing actions.
 */
#include "engine/core/action.h"

#include <algorithm>

#include "engine/core/timing.h"

namespace engine {

void Action::start(Node& target) {
  target_ = &target;
  done_ = false;
  cancelled_ = false;
  begin(target);
}

double Action::advance(double dt) {
  if (done_) return dt;
  // A stopped action returns 0, not dt, so no leftover time reaches a following step.
  if (target_ == nullptr || cancelled()) return 0;
  return proceed(dt);
}

bool Action::cancelled() const {
  for (const Action* a = this; a != nullptr; a = a->owner_) {
    if (a->cancelled_) return true;
  }
  return false;
}

std::unique_ptr<Action> Action::tagged(std::unique_ptr<Action> copy) const {
  copy->setTag(tag_);
  return copy;
}

Tween::Tween(double seconds) : seconds_(toSeconds(seconds)) {}

void Tween::begin(Node& target) {
  elapsed_ = 0;
  capture(target);
}

double Tween::proceed(double dt) {
  elapsed_ += dt;
  // For a 1 s tween at 0.9 s, dt 0.25 applies exactly progress 1 and returns 0.15. A zero length
  // also ends here, before the division below.
  if (reached(elapsed_, seconds_)) {
    update(1);
    finish();
    return elapsed_ - seconds_;
  }
  update(static_cast<float>(std::clamp(elapsed_ / seconds_, 0.0, 1.0)));
  return 0;
}

double Instant::proceed(double dt) {
  fire(*target());
  finish();
  return dt;
}

}  // namespace engine
