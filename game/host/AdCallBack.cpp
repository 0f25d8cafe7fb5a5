/*
 * Combines, removes, compares and runs lists of bound targets; + and - work on a copy, while +=
 * and -= change the list in place.
 */
#include "game/host/AdCallBack.h"

AdCallBack& AdCallBack::operator+=(const AdCallBack& other) {
  targets_.insert(targets_.end(), other.targets_.begin(), other.targets_.end());
  return *this;
}

AdCallBack AdCallBack::operator+(const AdCallBack& other) const {
  AdCallBack out = *this;
  out += other;
  return out;
}

AdCallBack& AdCallBack::operator-=(const AdCallBack& other) {
  const size_t n = other.targets_.size();
  if (n == 0 || n > targets_.size()) return *this;
  // Searches from the back, so the last match goes: taking A B out of A B C A B leaves A B C. The
  // loop tests start before lowering it, so position 0 is tried too.
  for (size_t start = targets_.size() - n + 1; start-- > 0;) {
    bool match = true;
    for (size_t i = 0; i < n && match; ++i) match = targets_[start + i].same(other.targets_[i]);
    if (match) {
      targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(start),
                     targets_.begin() + static_cast<std::ptrdiff_t>(start + n));
      break;
    }
  }
  return *this;
}

AdCallBack AdCallBack::operator-(const AdCallBack& other) const {
  AdCallBack out = *this;
  out -= other;
  return out;
}

bool AdCallBack::operator==(const AdCallBack& other) const {
  if (targets_.size() != other.targets_.size()) return false;
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (!targets_[i].same(other.targets_[i])) return false;
  }
  return true;
}

void AdCallBack::operator()() const {
  // A target may combine or remove callbacks while it runs; run what was there at the start.
  std::vector<Target> snapshot = targets_;
  for (const auto& t : snapshot) {
    // Only targets bound to a gx::Lifetime object can be found gone; the others run regardless.
    if (t.tracked && t.alive.expired()) continue;
    t.run();
  }
}
