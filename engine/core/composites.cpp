/*
 * Drives child actions from a parent's begin() and proceed(), in sequence, in parallel or in
 * rounds. Time flows down through advance(), and whatever a child leaves unused flows back up, to
 * the next step, the next round or the caller. A parent returns 0 while it is still running and
 * calls finish() before handing back the remainder. After each advance() it checks cancelled()
 * before it goes on.
 */
#include "engine/core/composites.h"

#include <algorithm>
#include <limits>

#include "engine/core/timing.h"

namespace engine {
namespace {

ActionList cloneAll(const ActionList& list) {
  ActionList copies;
  copies.reserve(list.size());
  // The clones are made without a null check, because the constructors have erased null entries.
  for (const auto& a : list) copies.push_back(a->clone());
  return copies;
}

}  // namespace

Chain::Chain(ActionList steps) : steps_(std::move(steps)) {
  std::erase(steps_, nullptr);
  for (auto& s : steps_) enclose(*s);
}

std::unique_ptr<Action> Chain::clone() const {
  return tagged(std::make_unique<Chain>(cloneAll(steps_)));
}

double Chain::duration() const {
  double sum = 0;
  for (const auto& s : steps_) sum += s->duration();
  return sum;
}

void Chain::begin(Node& target) {
  current_ = 0;
  if (!steps_.empty()) steps_.front()->start(target);
}

double Chain::proceed(double dt) {
  double left = dt;
  while (current_ < steps_.size()) {
    Action& step = *steps_[current_];
    // With dt 0.5 and a first step of 0.2 s, the next step starts at once and receives 0.3. An
    // empty chain finishes immediately and returns all of dt.
    left = step.advance(left);
    if (cancelled() || !step.isDone()) return 0;
    if (++current_ < steps_.size()) steps_[current_]->start(*target());
  }
  finish();
  return left;
}

Together::Together(ActionList parts) : parts_(std::move(parts)) {
  std::erase(parts_, nullptr);
  for (auto& p : parts_) enclose(*p);
}

std::unique_ptr<Action> Together::clone() const {
  return tagged(std::make_unique<Together>(cloneAll(parts_)));
}

double Together::duration() const {
  double longest = 0;
  for (const auto& p : parts_) longest = std::max(longest, p->duration());
  return longest;
}

void Together::begin(Node& target) {
  for (auto& p : parts_) p->start(target);
}

double Together::proceed(double dt) {
  // The part that ends last leaves the least time over.
  double left = dt;
  bool allDone = true;
  for (auto& p : parts_) {
    // A part that ended in an earlier frame must not run again or affect this frame's leftover.
    if (p->isDone()) continue;
    const double partLeft = p->advance(dt);
    if (cancelled()) return 0;
    if (p->isDone()) {
      // With dt 0.5, parts needing 0.2 and 0.4 leave 0.3 and 0.1, so 0.1 is passed on.
      left = std::min(left, partLeft);
    } else {
      allDone = false;
    }
  }
  if (!allDone) return 0;
  finish();
  return left;
}

Loop::Loop(std::unique_ptr<Action> body, std::uint64_t times, bool endless)
    : body_(std::move(body)),
      bodySeconds_(body_ ? body_->duration() : 0),
      times_(times),
      endless_(endless) {
  if (body_) enclose(*body_);
}

Loop::Loop(std::unique_ptr<Action> body, std::uint32_t times) : Loop(std::move(body), times, false) {}

Loop::Loop(std::unique_ptr<Action> body) : Loop(std::move(body), 0, true) {}

std::unique_ptr<Action> Loop::clone() const {
  // Plain new is used because make_unique cannot reach the private constructor. The copy takes the
  // round limit but not rounds_, so it counts from zero.
  return tagged(std::unique_ptr<Action>(new Loop(body_ ? body_->clone() : nullptr, times_, endless_)));
}

double Loop::duration() const {
  if (!body_) return 0;
  if (endless_) return std::numeric_limits<double>::infinity();
  return bodySeconds_ * static_cast<double>(times_);
}

void Loop::begin(Node& target) {
  rounds_ = 0;
  if (body_) body_->start(target);
}

double Loop::proceed(double dt) {
  double left = dt;
  const bool takesTime = bodySeconds_ > kTimeTolerance;
  while (body_ && (endless_ || rounds_ < times_)) {
    left = body_->advance(left);
    if (cancelled() || !body_->isDone()) return 0;
    ++rounds_;
    // Leaving before the restart keeps the body from starting once more after its last round.
    if (!endless_ && rounds_ >= times_) break;
    body_->start(*target());
    // An instant body gets one round per call and the rest of dt is dropped: three rounds take
    // three calls, although duration() reports about 0.
    if (!takesTime) return 0;
  }
  finish();
  return left;
}

std::unique_ptr<Action> chain(ActionList steps) { return std::make_unique<Chain>(std::move(steps)); }

std::unique_ptr<Action> together(ActionList parts) {
  return std::make_unique<Together>(std::move(parts));
}

std::unique_ptr<Action> repeat(std::unique_ptr<Action> body, std::uint32_t times) {
  return std::make_unique<Loop>(std::move(body), times);
}

std::unique_ptr<Action> forever(std::unique_ptr<Action> body) {
  return std::make_unique<Loop>(std::move(body));
}

}  // namespace engine
