// The spring trap drops a hurt box on the protagonist on every pass he touches it; his
// invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing against
// a trap costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area08/area08.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"

namespace city_contact_rate_test {

// Health lost in 2.5 seconds against a trap set round him that cannot spring (its zone, on the
// test content's blank images, never overlaps him).
double health_lost_to_a_trap(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  Sprite* trap = level.place(type_id::NPC, 640, kFeet - 40);
  value(*trap, alt::NPC::type) = npc_kind::city_spring_trap;
  value(*trap, alt::NPC::set) = as_number(NpcSetup::registered);
  value(*trap, alt::NPC::id) = 5;
  trap->set_collision_type(collision_type::box);
  level.step();
  // Wide enough that the protagonist, knocked back by each hit, still stands against it.
  trap->set_width(1280);
  value(*trap, alt::NPC::width) = 1280;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(CityContact, StandingAgainstATrapCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_trap);
}

}  // namespace
