// Steps that take no time.
#include "engine/core/actions.h"
#include "engine/core/node.h"

namespace engine {
namespace {

class PlaceStep final : public Instant {
 public:
  explicit PlaceStep(Vec2 at) : at_(at) {}
  std::unique_ptr<Action> clone() const override { return tagged(std::make_unique<PlaceStep>(at_)); }

 private:
  void fire(Node& n) override { n.setPosition(at_); }
  Vec2 at_;
};

class VisibilityStep final : public Instant {
 public:
  explicit VisibilityStep(bool visible) : visible_(visible) {}
  // Rebuilds the step from its constructor argument, so show() and hide() copies keep their
  // direction.
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<VisibilityStep>(visible_));
  }

 private:
  void fire(Node& n) override { n.setVisible(visible_); }
  bool visible_;
};

class CallStep final : public Instant {
 public:
  explicit CallStep(std::function<void()> fn) : fn_(std::move(fn)) {}
  // The clone gets its own copy of the callable: state captured by value is separate, while
  // anything captured by reference or pointer is shared.
  std::unique_ptr<Action> clone() const override { return tagged(std::make_unique<CallStep>(fn_)); }

 private:
  void fire(Node&) override {
    // Calling an empty std::function throws std::bad_function_call, so a step made without a
    // function does nothing.
    if (fn_) fn_();
  }
  std::function<void()> fn_;
};

class RemoveStep final : public Instant {
 public:
  std::unique_ptr<Action> clone() const override { return tagged(std::make_unique<RemoveStep>()); }

 private:
  // The node leaves its parent while its own action is being carried out, so nothing here uses n
  // after this call.
  void fire(Node& n) override { n.removeFromParent(); }
};

}  // namespace

std::unique_ptr<Action> place(Vec2 position) { return std::make_unique<PlaceStep>(position); }

std::unique_ptr<Action> show() { return std::make_unique<VisibilityStep>(true); }

std::unique_ptr<Action> hide() { return std::make_unique<VisibilityStep>(false); }

std::unique_ptr<Action> call(std::function<void()> fn) {
  return std::make_unique<CallStep>(std::move(fn));
}

std::unique_ptr<Action> removeSelf() { return std::make_unique<RemoveStep>(); }

}  // namespace engine
