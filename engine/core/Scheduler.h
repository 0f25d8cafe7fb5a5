#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gx {

class Component;
struct Operation;

// Timed calls on game time. Each pending call sits in a heap keyed by due time and order of
// scheduling, so scheduling and dispatch are O(log n); cancelled calls are dropped lazily.
class Scheduler {
 public:
  // A component's own operation, already resolved by name.
  void schedule(Component& owner, std::string_view name, const Operation& op, double due, float period);
  // Engine-internal work (delayed removal), tied to nothing but game time.
  void scheduleInternal(double due, std::function<void()> fn);
  void cancel(const Component& owner, std::string_view name);
  void cancelAll(const Component& owner);
  bool pending(const Component& owner, std::string_view name) const;
  // Runs every call due at `now`, in due order; calls scheduled meanwhile for `now` or
  // earlier run in this same pass, repeating calls re-enter the heap one period later.
  void runDue(double now);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::string name;
    const Operation* op;
    std::function<void()> internal;
    double due;
    float period;
  };
  struct Key {
    double due;
    uint64_t id;
    bool operator>(const Key& o) const { return due != o.due ? due > o.due : id > o.id; }
  };
  uint64_t add(Entry entry);
  void forget(uint64_t id);

  uint64_t nextId_ = 1;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> heap_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<const Component*, std::unordered_set<uint64_t>> byOwner_;
};

}  // namespace gx
