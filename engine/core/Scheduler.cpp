/*
 * Holds timed calls in three linked containers: entries keyed by id, a heap of due time and id,
 * and a set of ids for each owner. Cancelling removes an entry from the maps but leaves its heap
 * key behind. The dispatch loop pops keys in order and skips those whose id no longer has an
 * entry, which works because ids are not reused.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace gx {

uint64_t Scheduler::add(Entry entry) {
  uint64_t id = nextId_++;
  heap_.push({entry.due, id});
  if (entry.owner) byOwner_[entry.owner].insert(id);
  entries_.emplace(id, std::move(entry));
  return id;
}

// Only the address of op is stored, so the operation must outlive the pending call.
void Scheduler::schedule(Component& owner, std::string_view name, const Operation& op, double due, float period) {
  add({&owner, std::string(name), &op, {}, due, period});
}

void Scheduler::scheduleInternal(double due, std::function<void()> fn) {
  add({nullptr, {}, nullptr, std::move(fn), due, 0.f});
}

void Scheduler::forget(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (const Component* owner = it->second.owner) {
    auto o = byOwner_.find(owner);
    if (o != byOwner_.end()) {
      o->second.erase(id);
      if (o->second.empty()) byOwner_.erase(o);
    }
  }
  entries_.erase(it);
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
  auto o = byOwner_.find(&owner);
  if (o == byOwner_.end()) return;
  // Copied first, because forget() erases from this very set and drops it once it is empty.
  std::vector<uint64_t> ids(o->second.begin(), o->second.end());
  for (uint64_t id : ids) {
    if (entries_.at(id).name == name) forget(id);
  }
}

void Scheduler::cancelAll(const Component& owner) {
  auto o = byOwner_.find(&owner);
  if (o == byOwner_.end()) return;
  for (uint64_t id : o->second) entries_.erase(id);
  byOwner_.erase(o);
}

bool Scheduler::pending(const Component& owner, std::string_view name) const {
  auto o = byOwner_.find(&owner);
  if (o == byOwner_.end()) return false;
  return std::any_of(o->second.begin(), o->second.end(),
                     [&](uint64_t id) { return entries_.at(id).name == name; });
}

void Scheduler::runDue(double now) {
  while (!heap_.empty() && heap_.top().due <= now) {
    Key key = heap_.top();
    heap_.pop();
    auto it = entries_.find(key.id);
    if (it == entries_.end()) continue;  // cancelled
    Entry& e = it->second;
    if (e.internal) {
      // Moved out before forget() destroys the entry that holds it; the function may then schedule
      // more work freely.
      auto fn = std::move(e.internal);
      forget(key.id);
      fn();
      continue;
    }
    Component* owner = e.owner;
    const Operation* op = e.op;
    if (e.period > 0.f) {
      // Re-armed before the call so that the operation can cancel its own repetition.
      double next = e.due + static_cast<double>(e.period);
      // Counted from the due time, not from now, so repeats don't drift: due 1.0 with period 0.5,
      // run at 2.2, fires for 1.0, 1.5 and 2.0 in this pass and is next due at 2.5.
      e.due = next;
      heap_.push({next, key.id});
    } else {
      forget(key.id);
    }
    op->call(*owner);
  }
}

}  // namespace gx
