#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace gx {

// Items kept in order of depth (all of depth 0, then 1, …), added and removed in constant
// time: a crowd switching its skeletons off and on by the hundred must not shift a list of
// every bone in the city for each one. Within a depth the order is whatever removals left.
// Each item's slot lives with the item, so the one moved into a removed item's place learns
// where it now is.
template <class T>
class DepthBuckets {
  struct Entry {
    T* item;
    int* slot;
  };

 public:
  void add(T* item, int depth, int& slot) {
    if (static_cast<size_t>(depth) >= buckets_.size()) buckets_.resize(static_cast<size_t>(depth) + 1);
    auto& bucket = buckets_[static_cast<size_t>(depth)];
    slot = static_cast<int>(bucket.size());
    bucket.push_back({item, &slot});
    ++size_;
  }
  void remove(int depth, int& slot) {
    auto& bucket = buckets_[static_cast<size_t>(depth)];
    const auto at = static_cast<size_t>(slot);
    bucket[at] = bucket.back();
    *bucket[at].slot = slot;
    bucket.pop_back();
    slot = -1;
    --size_;
  }
  size_t size() const { return size_; }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T* const&;

    iterator(const std::vector<std::vector<Entry>>* buckets, size_t bucket) : buckets_(buckets), bucket_(bucket) { skipEmpty(); }
    reference operator*() const { return (*buckets_)[bucket_][index_].item; }
    iterator& operator++() {
      ++index_;
      skipEmpty();
      return *this;
    }
    bool operator==(const iterator& o) const { return bucket_ == o.bucket_ && index_ == o.index_; }

   private:
    void skipEmpty() {
      while (bucket_ < buckets_->size() && index_ >= (*buckets_)[bucket_].size()) {
        ++bucket_;
        index_ = 0;
      }
    }
    const std::vector<std::vector<Entry>>* buckets_;
    size_t bucket_;
    size_t index_ = 0;
  };
  iterator begin() const { return iterator(&buckets_, 0); }
  iterator end() const { return iterator(&buckets_, buckets_.size()); }

 private:
  std::vector<std::vector<Entry>> buckets_;
  size_t size_ = 0;
};

}  // namespace gx
