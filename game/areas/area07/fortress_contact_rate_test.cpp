// The blocker's rocket hand-bomb, and the fortress's enemies that touch him, drop a hurt box on the
// protagonist on every pass of contact; his invincibility after a hit must absorb the extra boxes
// of a fast frame rate, so a rocket released on him, or standing in a faction shooter, costs the
// same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area07/area07.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"

namespace fortress_contact_rate_test {

// Health lost in 2.5 seconds to a rocket released at his middle, racing off to the arena's edge.
double health_lost_to_a_rocket(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 2400, 900);
  // A rusher far off keeps the section on.
  Sprite* rusher = level.place(type_id::NPC, 3000, kFeet - 40);
  value(*rusher, alt::NPC::type) = npc_kind::rusher;
  set_blocker_boss_on(level.f, true);
  Sprite* rocket = level.place(type_id::Effects, 900, kFeet - 48);
  value(*rocket, alt::Effects::type) = blocker::kRocketKind;
  value(*rocket, alt::Effects::movespeed) = 200;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(BlockerContact, ARocketReleasedOnHimCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_rocket);
}

// Health lost in 2.5 seconds standing in a faction shooter that holds its place (its first shot
// comes later).
double health_lost_to_a_shooter(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  Sprite* shooter = level.place(type_id::NPC, 640, kFeet);
  value(*shooter, alt::NPC::type) = npc_kind::faction_shooter;
  value(*shooter, alt::NPC::x) = 640;
  value(*shooter, alt::NPC::y) = kFeet;
  text(*shooter, alt::NPC::data) = "0,1";
  shooter->set_collision_type(collision_type::box);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(FortressContact, StandingInAFactionShooterCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_shooter);
}

}  // namespace
