// The barrier at the beast arena's right drops a hurt box on every pass the protagonist stands in
// it; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing
// there costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"

namespace beast_contact_rate_test {

double health_lost_in_the_barrier(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.global(global_value::challenge_level) = 0;
  level.solid(-2000, kFeet, 6000, 32);
  // A kind of the section far off keeps the section's key on in this room.
  Sprite* swinger = level.place(type_id::NPC, -3000, kFeet - 40);
  value(*swinger, alt::NPC::type) = npc_kind::fireball_swinger;
  level.put(1000, kFeet);
  level.step();
  set_beast_boss_on(level.f, true);
  const double view_x = level.first(type_id::ViewAnchor).exact_x;
  level.put(view_x + 900, kFeet);
  const double lost = area_test::health_lost_over(level, fps, 2);
  EXPECT_TRUE(level.scene().has("me-start")) << "the fight ran";
  return lost;
}

TEST(BeastContact, StandingInTheBarrierCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_in_the_barrier);
}

}  // namespace
