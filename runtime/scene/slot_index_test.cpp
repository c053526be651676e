#include "runtime/scene/slot_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

namespace slot_index_test {

constexpr uint64_t kFree = ~0ull;

// Against a plain map through growth, long probe runs that wrap past the table's end and erasures
// that shift later members back: every key of a small universe is looked up after each change, so
// a member lost or left behind by a shift shows at once.
TEST(SlotIndex, AgreesWithAMapThroughGrowthAndErasure) {
  SlotIndex<uint64_t, kFree> index;
  std::unordered_map<uint64_t, int> model;
  uint32_t seed = 3;
  auto draw = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  constexpr uint32_t kUniverse = 700;
  for (int round = 0; round < 8000; ++round) {
    // Keys in the grid's form (an id in the high half, a cell in the low), so both halves count.
    const uint64_t key = uint64_t(draw(kUniverse) / 7) << 32 | draw(7);
    const int index_value = static_cast<int>(draw(1000));
    // Phases of mostly adding and mostly erasing, so the table fills, grows and empties again.
    const bool adding = (round / 1000) % 2 == 0 ? draw(10) < 8 : draw(10) < 2;
    if (adding) {
      const bool fresh = model.find(key) == model.end();
      ASSERT_EQ(index.insert(key, index_value), fresh) << round;
      if (fresh) model[key] = index_value;
    } else if (draw(4) == 0) {
      index.update(key, index_value);
      if (model.count(key)) model[key] = index_value;
    } else {
      index.erase(key);
      model.erase(key);
    }
    ASSERT_EQ(index.size(), model.size()) << round;
    for (uint32_t id = 0; id < kUniverse / 7; ++id) {
      for (uint32_t cell = 0; cell < 7; ++cell) {
        const uint64_t k = uint64_t(id) << 32 | cell;
        const auto it = model.find(k);
        ASSERT_EQ(index.find(k), it == model.end() ? -1 : it->second) << round << " key " << id << "," << cell;
      }
    }
  }
}

TEST(SlotIndex, TheFreeMarkIsNeverAMember) {
  SlotIndex<const int*, nullptr> index;
  const int a = 0;
  EXPECT_TRUE(index.insert(&a, 4));
  EXPECT_TRUE(index.insert(nullptr, 5));
  index.update(nullptr, 6);
  index.erase(nullptr);
  EXPECT_EQ(index.find(nullptr), -1);
  EXPECT_EQ(index.find(&a), 4);
  EXPECT_EQ(index.size(), 1u);
  index.release();
  EXPECT_EQ(index.find(&a), -1);
  EXPECT_TRUE(index.insert(&a, 1));
  EXPECT_EQ(index.find(&a), 1);
}

}  // namespace
