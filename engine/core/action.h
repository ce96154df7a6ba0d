#pragma once
// Actions: things a node does over time (see timing.h for how time is kept).
//
// An action is built as a template, started on a target, then advanced frame
// by frame by the action runner. Advancing returns the time left over once the
// action has ended, so a chain hands that remainder to its next step in the
// same frame: zero-length steps fire at their moment, in order, however many
// fall into one frame, and loops do not drift. clone() gives a fresh copy of
// the template (to run the same action on another node); start() rewinds an
// action, which is how a loop plays its body again.

#include <memory>

namespace engine {

class Node;

class Action {
 public:
  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  virtual ~Action() = default;

  /// A new, unstarted copy of this action as it was built (tag included).
  virtual std::unique_ptr<Action> clone() const = 0;
  /// Length in seconds: 0 for instant steps, infinity for endless loops.
  virtual double duration() const = 0;

  /// Binds the action to a target and rewinds it; captures the target's start values.
  void start(Node& target);
  /// Moves the action forward by dt seconds; returns the part of dt left after it ended
  /// (0 while it is still going).
  double advance(double dt);
  /// True once the action has played to its end.
  bool isDone() const { return done_; }
  /// The node it acts on, null before start().
  Node* target() const { return target_; }
  /// A free integer to find or stop the action by; -1 until set.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  /// Marks the action as stopped: it and everything inside it do nothing more.
  void cancel() { cancelled_ = true; }

 protected:
  /// Rewinds the action's own state and captures start values from the target.
  virtual void begin(Node& target) = 0;
  /// Advances a started, unfinished action; calls finish() when it ends and then returns the
  /// leftover time.
  virtual double proceed(double dt) = 0;
  /// Marks the action as ended.
  void finish() { done_ = true; }
  /// True when this action or one that contains it has been stopped.
  bool cancelled() const;
  /// Records that `child` is played by this action (so stopping this one stops it).
  void enclose(Action& child) { child.owner_ = this; }
  /// Copies the tag into a clone.
  std::unique_ptr<Action> tagged(std::unique_ptr<Action> copy) const;

 private:
  Node* target_ = nullptr;
  const Action* owner_ = nullptr;
  int tag_ = -1;
  bool done_ = false;
  bool cancelled_ = false;
};

/// An action that moves a value from its start to its end as progress goes from 0 to 1.
class Tween : public Action {
 public:
  explicit Tween(double seconds);
  double duration() const final { return seconds_; }
  /// Applies the state at progress t (0 at the start, 1 at the end; easing may overshoot).
  virtual void update(float t) = 0;
  /// Rewinds and captures start values without starting the clock (used by easing).
  void prepare(Node& target) { capture(target); }

 protected:
  /// Captures the start values from the target.
  virtual void capture(Node& target) { (void)target; }

 private:
  void begin(Node& target) final;
  double proceed(double dt) final;

  double seconds_;
  double elapsed_ = 0;
};

/// An action that takes no time: it does its one thing on its first advance.
class Instant : public Action {
 public:
  double duration() const final { return 0; }

 protected:
  /// Does the step on the target.
  virtual void fire(Node& target) = 0;

 private:
  void begin(Node&) final {}
  double proceed(double dt) final;
};

}  // namespace engine
