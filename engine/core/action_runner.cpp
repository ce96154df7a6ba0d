#include "engine/core/action_runner.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace engine {

ActionRunner::ActionRunner() = default;
ActionRunner::~ActionRunner() = default;

ActionRunner::Slot* ActionRunner::slotOf(const Node& target) const {
  const auto it = byTarget_.find(&target);
  return it == byTarget_.end() ? nullptr : it->second;
}

Action* ActionRunner::run(Node& target, std::unique_ptr<Action> action) {
  if (!action) return nullptr;
  Slot* slot = slotOf(target);
  if (slot == nullptr) {
    slots_.push_back(std::make_unique<Slot>(Slot{&target, {}, 0}));
    slot = slots_.back().get();
    byTarget_[&target] = slot;
  }
  Action* raw = action.get();
  raw->start(target);
  slot->entries.push_back({std::move(action), updating_ ? pass_ : 0});
  ++slot->live;
  ++total_;
  return raw;
}

void ActionRunner::retire(Slot& slot, std::size_t index) {
  Entry& e = slot.entries[index];
  e.action->cancel();
  // The action may be the one whose call-back is running right now.
  if (updating_) retired_.push_back(std::move(e.action));
  e.action.reset();
  --slot.live;
  --total_;
  holes_ = true;
}

void ActionRunner::stop(const Node& target, const Action* action) {
  Slot* slot = slotOf(target);
  if (slot == nullptr || action == nullptr) return;
  for (std::size_t i = 0; i < slot->entries.size(); ++i) {
    if (slot->entries[i].action.get() == action) {
      retire(*slot, i);
      return;
    }
  }
}

void ActionRunner::stopAll(const Node& target) {
  Slot* slot = slotOf(target);
  if (slot == nullptr) return;
  for (std::size_t i = 0; i < slot->entries.size(); ++i) {
    if (slot->entries[i].action) retire(*slot, i);
  }
}

void ActionRunner::stopByTag(const Node& target, int tag) {
  if (const Action* a = findByTag(target, tag)) stop(target, a);
}

Action* ActionRunner::findByTag(const Node& target, int tag) const {
  const Slot* slot = slotOf(target);
  if (slot == nullptr) return nullptr;
  for (const Entry& e : slot->entries) {
    if (e.action && e.action->tag() == tag) return e.action.get();
  }
  return nullptr;
}

std::size_t ActionRunner::countFor(const Node& target) const {
  const Slot* slot = slotOf(target);
  return slot == nullptr ? 0 : slot->live;
}

void ActionRunner::forget(const Node& target) {
  Slot* slot = slotOf(target);
  if (slot == nullptr) return;
  stopAll(target);
  slot->target = nullptr;
  byTarget_.erase(&target);
  holes_ = true;
}

void ActionRunner::update(double dt) {
  ++pass_;
  updating_ = true;
  // Slots and entries added during the pass are not visited: they carry this pass's number
  // or lie past the counts taken here.
  const std::size_t slotCount = slots_.size();
  for (std::size_t s = 0; s < slotCount; ++s) {
    Slot& slot = *slots_[s];
    if (slot.live == 0 || slot.target == nullptr || !slot.target->isRunning()) continue;
    for (std::size_t i = 0; i < slot.entries.size(); ++i) {
      Entry& e = slot.entries[i];
      if (!e.action || e.bornInPass == pass_) continue;
      Action* a = e.action.get();
      a->advance(dt);
      // The call-back may have stopped it, or emptied or forgotten the slot.
      if (i < slot.entries.size() && slot.entries[i].action.get() == a && a->isDone()) {
        retire(slot, i);
      }
      if (slot.target == nullptr || !slot.target->isRunning()) break;
    }
  }
  updating_ = false;
  retired_.clear();
  if (holes_) compact();
}

void ActionRunner::compact() {
  for (auto& slot : slots_) {
    std::erase_if(slot->entries, [](const Entry& e) { return !e.action; });
  }
  // A node's slot lives as long as the node: one that keeps starting short actions
  // does not pay for a new slot and map entry every time.
  std::erase_if(slots_, [](const std::unique_ptr<Slot>& slot) { return slot->target == nullptr; });
  holes_ = false;
}

}  // namespace engine
