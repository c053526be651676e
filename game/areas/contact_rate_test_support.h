#pragma once
// A hazard that drops a hurt box on the protagonist on every pass of contact relies on his
// invincibility after a hit to absorb the extra boxes of a fast frame rate; these measure it.

#include <gtest/gtest.h>

#include <functional>

#include "game/objects/alterable_names/level.h"
#include "runtime/scene/numbers.h"
#include "game/player/player_test_support.h"

namespace area_test {

// The protagonist's stage at `fps` passes a second, outside challenge mode, standing at `x` on a
// floor from 0 to `floor_right` whose top is player_test::kFloorTop.
struct RateStage : player_test::Stage {
  RateStage(int fps, double floor_right, double x) : Stage(at_rate(fps)) {
    global(global_value::challenge_level) = 0;
    solid(0, player_test::kFloorTop, floor_right, 32);
    put(x, player_test::kFloorTop);
  }
  static level_test::FixtureOptions at_rate(int fps) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    return options;
  }
};

// Health the protagonist loses from a full 100 over `seconds` of play at `fps`.
inline double health_lost_over(player_test::Stage& level, int fps, double seconds) {
  double& health = value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  health = 100;
  level.run(trunc_i32(seconds * fps));
  return 100 - health;
}

// The loss at 60 fps is real, and the same at 30 and 144.
inline void expect_same_loss_at_any_rate(const std::function<double(int)>& lost_at) {
  const double at_60 = lost_at(60);
  EXPECT_GT(at_60, 0);
  for (int fps : {30, 144}) EXPECT_EQ(lost_at(fps), at_60) << fps << " fps";
}

}  // namespace area_test
