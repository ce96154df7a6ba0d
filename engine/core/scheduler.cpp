/*
 * Counts time for calls keyed by node and name, and makes the due ones in one pass per update.
 * timers_ owns the timers and sets the order of calls; byTarget_ points to the live ones for
 * lookup by key. A cancelled timer leaves byTarget_ at once but is only marked dead in timers_,
 * and is swept outside the walk, so a callback may schedule or cancel while update runs.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

struct Scheduler::Timer {
  const Node* target;
  std::string key;
  TimerCallback fn;
  bool everyFrame = false;
  double interval = 0;
  std::uint32_t remaining = 0;  // calls still to come after the next one
  double due = 0;               // seconds after scheduling of the next call
  double elapsed = 0;
  double lastCall = 0;
  // 0 when scheduled outside a pass; pass_ is at least 1 during one, so 0 never matches.
  std::uint64_t bornInPass = 0;
  bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::add(std::unique_ptr<Timer> timer) {
  unschedule(*timer->target, timer->key);
  timer->bornInPass = updating_ ? pass_ : 0;
  byTarget_[timer->target].push_back(timer.get());
  timers_.push_back(std::move(timer));
  ++total_;
}

void Scheduler::scheduleOnce(Node& target, std::string key, float delay, TimerCallback fn) {
  auto t = std::make_unique<Timer>(Timer{&target, std::move(key), std::move(fn)});
  t->due = toSeconds(delay);
  add(std::move(t));
}

void Scheduler::schedule(Node& target, std::string key, float interval, std::uint32_t repeat,
                         float delay, TimerCallback fn) {
  auto t = std::make_unique<Timer>(Timer{&target, std::move(key), std::move(fn)});
  t->interval = toSeconds(interval);
  t->remaining = repeat;
  // Interval 0.5 with repeat 2 and no delay calls at 0.5, 1 and 1.5 s; a delay of 2 gives 2, 2.5
  // and 3.
  t->due = delay > 0 ? toSeconds(delay) : t->interval;
  add(std::move(t));
}

void Scheduler::scheduleEveryFrame(Node& target, std::string key, TimerCallback fn) {
  auto t = std::make_unique<Timer>(Timer{&target, std::move(key), std::move(fn)});
  t->everyFrame = true;
  t->remaining = kRepeatForever;
  add(std::move(t));
}

Scheduler::Timer* Scheduler::find(const Node& target, std::string_view key) const {
  const auto it = byTarget_.find(&target);
  if (it == byTarget_.end()) return nullptr;
  for (Timer* t : it->second) {
    if (t->key == key) return t;
  }
  return nullptr;
}

// The timer object must outlive this call, since its own callback may be what cancelled it.
void Scheduler::retire(Timer& timer) {
  timer.dead = true;
  auto it = byTarget_.find(timer.target);
  if (it != byTarget_.end()) {
    std::erase(it->second, &timer);
    if (it->second.empty()) byTarget_.erase(it);
  }
  --total_;
  holes_ = true;
}

void Scheduler::unschedule(const Node& target, std::string_view key) {
  if (Timer* t = find(target, key)) retire(*t);
}

void Scheduler::unscheduleAll(const Node& target) {
  auto it = byTarget_.find(&target);
  if (it == byTarget_.end()) return;
  // Copied because retire erases from the list, and from the map once the list is empty.
  const std::vector<Timer*> pending = it->second;
  for (Timer* t : pending) unschedule(target, t->key);
}

bool Scheduler::isScheduled(const Node& target, std::string_view key) const {
  return find(target, key) != nullptr;
}

void Scheduler::fire(Timer& timer, double dt) {
  timer.elapsed += dt;
  if (timer.everyFrame) {
    if (timer.fn) timer.fn(static_cast<float>(dt));
    return;
  }
  if (!reached(timer.elapsed, timer.due)) return;
  const auto sinceLast = static_cast<float>(timer.elapsed - timer.lastCall);
  timer.lastCall = timer.elapsed;
  const bool last = timer.remaining == 0;
  if (last) {
    // Gone before the call, so the call can schedule the same key afresh.
    retire(timer);
  } else {
    if (timer.remaining != kRepeatForever) --timer.remaining;
    timer.due += timer.interval;
    // With interval 0.5 and due 0.5, a call at 0.6 sets 1.0, keeping the grid; a long frame ending
    // at 1.7 has passed 1.0 too, so the next is due at 2.2 and the missed call is dropped.
    if (reached(timer.elapsed, timer.due)) timer.due = timer.elapsed + timer.interval;
  }
  if (timer.fn) timer.fn(sinceLast);
}

void Scheduler::update(double dt) {
  ++pass_;
  if (holes_) compact();
  updating_ = true;
  // Fixed up front, as callbacks may append; the walk goes by index because that can move the
  // vector's storage.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer& t = *timers_[i];
    // dead is tested first, as a dead timer's target may already be destroyed.
    if (t.dead || t.bornInPass == pass_ || !t.target->isRunning()) continue;
    fire(t, dt);
  }
  updating_ = false;
  if (holes_) compact();
}

// Cancelled timers stay in the list (a call may be running one) until a pass is over.
void Scheduler::compact() {
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
  holes_ = false;
}

}  // namespace engine
