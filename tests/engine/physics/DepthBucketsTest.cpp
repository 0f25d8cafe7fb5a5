#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/physics/DepthBuckets.h"

namespace {

struct Item {
  int depth;
  int slot = -1;
};

std::vector<Item*> listed(const gx::DepthBuckets<Item>& buckets) { return {buckets.begin(), buckets.end()}; }

}  // namespace

// Removing swaps the last of a depth into the gap: the moved item must still be found, and
// removed, by its own slot afterwards, and the list must stay shallow to deep.
TEST(DepthBuckets, RemovalsInAnyOrderKeepEveryItemOnceAndTheDepthsInOrder) {
  std::array<Item, 7> items{{{2}, {0}, {1}, {0}, {2}, {0}, {3}}};
  gx::DepthBuckets<Item> buckets;
  for (Item& i : items) buckets.add(&i, i.depth, i.slot);
  const std::vector<std::vector<int>> removalOrders = {{1, 3, 5}, {5, 1, 3, 0}, {6, 4, 0, 2}, {3, 1, 5, 4, 0, 2, 6}};
  for (const auto& order : removalOrders) {
    std::vector<Item*> left;
    for (Item& i : items) left.push_back(&i);
    for (int k : order) {
      buckets.remove(items[k].depth, items[k].slot);
      EXPECT_EQ(items[k].slot, -1);
      std::erase(left, &items[k]);
      const std::vector<Item*> now = listed(buckets);
      EXPECT_TRUE(std::is_sorted(now.begin(), now.end(), [](const Item* a, const Item* b) { return a->depth < b->depth; }));
      EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), left.begin(), left.end()));
      EXPECT_EQ(buckets.size(), left.size());
    }
    // Back in, for the next order.
    for (int k : order) buckets.add(&items[k], items[k].depth, items[k].slot);
    EXPECT_EQ(buckets.size(), items.size());
  }
}
