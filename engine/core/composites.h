#pragma once
// Actions made of actions: one after another, all at once, and loops.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/action.h"

namespace engine {

using ActionList = std::vector<std::unique_ptr<Action>>;

/// Plays its steps one after another; a step's leftover time goes to the next.
class Chain final : public Action {
 public:
  explicit Chain(ActionList steps);
  std::unique_ptr<Action> clone() const override;
  double duration() const override;

 private:
  void begin(Node& target) override;
  double proceed(double dt) override;

  ActionList steps_;
  std::size_t current_ = 0;
};

/// Plays all its parts at once; ends when the longest has ended.
class Together final : public Action {
 public:
  explicit Together(ActionList parts);
  std::unique_ptr<Action> clone() const override;
  double duration() const override;

 private:
  void begin(Node& target) override;
  double proceed(double dt) override;

  ActionList parts_;
};

/// Plays its body a number of times, or forever. A body that takes no time plays
/// once per frame, so an endless loop of instant steps cannot stall the frame.
class Loop final : public Action {
 public:
  /// `times` rounds (0 ends at once; 4294967295 is a long but finite loop).
  Loop(std::unique_ptr<Action> body, std::uint32_t times);
  /// Endless rounds.
  explicit Loop(std::unique_ptr<Action> body);
  std::unique_ptr<Action> clone() const override;
  double duration() const override;

 private:
  Loop(std::unique_ptr<Action> body, std::uint64_t times, bool endless);
  void begin(Node& target) override;
  double proceed(double dt) override;

  std::unique_ptr<Action> body_;
  double bodySeconds_;  // asked every frame; a composite body would add it up each time
  std::uint64_t times_;
  bool endless_;
  std::uint64_t rounds_ = 0;
};

/// Steps one after another.
std::unique_ptr<Action> chain(ActionList steps);
template <class... Steps>
std::unique_ptr<Action> chain(std::unique_ptr<Steps>... steps) {
  ActionList list;
  (list.push_back(std::move(steps)), ...);
  return chain(std::move(list));
}

/// Parts all at once.
std::unique_ptr<Action> together(ActionList parts);
template <class... Parts>
std::unique_ptr<Action> together(std::unique_ptr<Parts>... parts) {
  ActionList list;
  (list.push_back(std::move(parts)), ...);
  return together(std::move(list));
}

/// The body `times` times in a row.
std::unique_ptr<Action> repeat(std::unique_ptr<Action> body, std::uint32_t times);
/// The body again and again until stopped.
std::unique_ptr<Action> forever(std::unique_ptr<Action> body);

}  // namespace engine
