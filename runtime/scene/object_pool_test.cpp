/*
 * Checks the block pool directly through small local pools, then through the shared pool behind
 * pool_new and pool_delete. The local pools start empty, so their counts and address order are
 * exact. The shared pool lasts for the whole program, so the last test compares only addresses and
 * the live count.
 */
#include "runtime/scene/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace object_pool_test {

struct Block {
  double payload[5];
};

TEST(ObjectPool, RefillsThirtyTwoThenDoubling) {
  ObjectPool pool(sizeof(Block), alignof(Block));
  std::vector<void*> live;
  // total after the k-th refill: 32, 96, 224
  const struct { int alive; int total; int free_after; } steps[] = {
      {1, 32, 31}, {32, 32, 0}, {33, 96, 63}, {96, 96, 0}, {97, 224, 127}};
  // The alive counts must rise from step to step, because blocks are only added to live and none
  // goes back.
  for (const auto& s : steps) {
    while (static_cast<int>(live.size()) < s.alive) live.push_back(pool.pop());
    EXPECT_EQ(pool.total(), s.total) << "with " << s.alive << " alive";
    EXPECT_EQ(pool.top(), s.free_after) << "with " << s.alive << " alive";
  }
  // Every block handed out is distinct.
  std::sort(live.begin(), live.end());
  EXPECT_EQ(std::adjacent_find(live.begin(), live.end()), live.end());
}

TEST(ObjectPool, HandsOutHighestBlockOfARefillThenDescends) {
  ObjectPool pool(sizeof(Block), alignof(Block));
  auto* first = static_cast<unsigned char*>(pool.pop());
  for (int i = 1; i < 32; ++i) {
    auto* next = static_cast<unsigned char*>(pool.pop());
    EXPECT_EQ(next, first - pool.block_size() * static_cast<size_t>(i));
  }
}

TEST(ObjectPool, ReusesTheLastBlockGivenBack) {
  ObjectPool pool(sizeof(Block), alignof(Block));
  void* a = pool.pop();
  void* b = pool.pop();
  pool.push(a);
  pool.push(b);
  EXPECT_EQ(pool.pop(), b);
  EXPECT_EQ(pool.pop(), a);
  pool.push(nullptr);  // ignored
  // One refill made 32 blocks and a and b are out again, so 30 remain; a stored null would make it
  // 31.
  EXPECT_EQ(pool.top(), 30);
}

struct Counted {
  static inline int alive = 0;
  explicit Counted(int v) : value(v) { ++alive; }
  ~Counted() { --alive; }
  int value;
};

TEST(ObjectPool, PoolNewAndDeleteRunConstructorAndDestructorInTheSameBlock) {
  Counted* c = pool_new<Counted>(7);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value, 7);
  EXPECT_EQ(Counted::alive, 1);
  pool_delete(c);
  EXPECT_EQ(Counted::alive, 0);
  Counted* d = pool_new<Counted>(8);
  // Holds because nothing else takes a Counted block between the delete and this construction.
  EXPECT_EQ(static_cast<void*>(d), static_cast<void*>(c));
  pool_delete(d);
}

}  // namespace
