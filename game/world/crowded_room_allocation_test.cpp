// A crowded room plays on without allocating: two hundred walkers of the ten sections' kinds on
// one floor (more than the selection stack first holds room for), settled, then counted pass by
// pass (HeapCount, in the sanitized test build).

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/kit/testing/enemy_room.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"

namespace crowded_room_allocation_test {

using level_test::HeapCount;
using level_test::LevelFixture;
using level_test::LevelStart;

constexpr int kWalkers = 200;
// The crowd's first two seconds make its pools and vectors; the next two are counted.
constexpr int kSettlePasses = 120;
constexpr int kCountedPasses = 120;

TEST(CrowdedRoom, TwoHundredWalkersSettleWithoutAllocatingAndPlayOn) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  level.step();
  level_test::build_crowd_room(level, kWalkers);
  const size_t frame_changes = level.frame_changes().size();
  auto healed = [&](int) {
    level_test::heal_protagonist(level);
    return 0;
  };
  int pass = 1;
  for (; pass <= kSettlePasses; ++pass) ASSERT_TRUE(level.step(healed(pass)));
  std::vector<FrameObject*> crowd = level.all(type_id::NPC);
  std::vector<int> xs;
  for (FrameObject* o : crowd) xs.push_back(o->get_x());

  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, healed);

  // Still the same visit, most of the crowd still there and walking.
  EXPECT_EQ(level.frame_changes().size(), frame_changes);
  const std::vector<FrameObject*> after = level.all(type_id::NPC);
  EXPECT_GT(after.size(), static_cast<size_t>(kWalkers / 2));
  size_t moved = 0;
  for (size_t i = 0; i < crowd.size(); ++i) {
    for (FrameObject* o : after) {
      if (o == crowd[i] && o->get_x() != xs[i]) ++moved;
    }
  }
  // Several of the kinds stand their ground until the protagonist comes near; the others walk.
  EXPECT_GT(moved, crowd.size() / 4) << "the walkers walk";
}

}  // namespace
