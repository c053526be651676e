// A settled Level pass makes no heap allocation: the per-pass paths of every group reuse their
// storage (counted by HeapCount, in the sanitized test build).

#include <gtest/gtest.h>

#include "game/frames/testing/enemy_room.h"
#include "game/frames/testing/heap_count.h"
#include "game/frames/testing/level_fixture.h"
#include "runtime/platform/control_bindings.h"

namespace {

using level_test::HeapCount;
using level_test::LevelFixture;
using level_test::LevelStart;

// Passes run first, so one-time work (cache slots, pools and vectors reaching their working size)
// is done before counting.
constexpr int kSettlePasses = 200;
constexpr int kCountedPasses = 120;

// A round of play: running right then left with a jump every half second and a button tap now
// and then, so the movement, jump and action paths run too.
int controls_for(int pass) {
  int bits = pass % 240 < 120 ? control_bit::right : control_bit::left;
  if (pass % 30 < 6) bits |= control_bit::button_10;
  if (pass % 90 == 45) bits |= control_bit::button_20;
  return bits;
}

TEST(LevelPass, ASettledPassAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(controls_for(pass));
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, controls_for);
}

// The world branch with a room of enemies walking, rolling, jumping, falling off a ledge and
// pressing against walls, every area section active, the companions' groups and the tremors
// cycling: the same.
TEST(LevelPass, ARoomOfEnemiesAndTremorsSettlesWithoutAllocating) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  level.step();
  level_test::build_enemy_room(level);
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(controls_for(pass));
  // The pulse clock moves only while a tremor runs; a cycle is 70 passes.
  const double pulse_clock = level.story().get_number("tremors_count");
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, controls_for);
  EXPECT_NE(level.story().get_number("tremors_count"), pulse_clock) << "the tremors ran";
  EXPECT_EQ(level.scene().get_number("sh_finale"), 1) << "the sections ran";
}

}  // namespace
