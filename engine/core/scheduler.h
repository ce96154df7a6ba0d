#pragma once
// Scheduled calls, keyed per node by a name: scheduling a key again replaces
// the pending call. A node's calls wait while it is not running and go on
// from where they were when it runs again.
//
// A repeated call keeps to its own grid (see timing.h): its next due time is
// the previous one plus the interval. It is called at most once per frame, so
// an interval shorter than a frame means "every frame". Calls scheduled during
// a frame's pass start counting from the next frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/timing.h"

namespace engine {

class Node;

class Scheduler {
 public:
  Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// Calls fn once, `delay` seconds from now (0: on the next frame).
  void scheduleOnce(Node& target, std::string key, float delay, TimerCallback fn);
  /// Calls fn after `delay` (or after one interval when delay is 0), then `repeat` more times
  /// (kRepeatForever: until unscheduled), `interval` seconds apart.
  void schedule(Node& target, std::string key, float interval, std::uint32_t repeat, float delay,
                TimerCallback fn);
  /// Calls fn on every frame with the frame's length.
  void scheduleEveryFrame(Node& target, std::string key, TimerCallback fn);
  /// Cancels the pending call of `key` on `target`, if any.
  void unschedule(const Node& target, std::string_view key);
  /// Cancels every pending call of `target`.
  void unscheduleAll(const Node& target);
  /// True while a call of `key` is pending on `target`.
  bool isScheduled(const Node& target, std::string_view key) const;
  /// Pending calls of every node.
  std::size_t totalCount() const { return total_; }
  /// Advances every running node's calls by dt seconds, calling those that fall due.
  void update(double dt);

 private:
  struct Timer;

  void add(std::unique_ptr<Timer> timer);
  void retire(Timer& timer);
  Timer* find(const Node& target, std::string_view key) const;
  void fire(Timer& timer, double dt);
  void compact();

  std::vector<std::unique_ptr<Timer>> timers_;
  std::unordered_map<const Node*, std::vector<Timer*>> byTarget_;
  std::uint64_t pass_ = 0;
  bool updating_ = false;
  bool holes_ = false;
  std::size_t total_ = 0;
};

}  // namespace engine
