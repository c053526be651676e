// The desert's spawner and launcher drop a hurt box on the protagonist on every pass he stands in
// their reach; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so
// standing in one costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"

namespace desert_contact_rate_test {

// Health lost in 2.5 seconds standing at a desert enemy of `kind` placed at his feet.
double health_lost_standing_in(double kind, int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  Sprite* n = level.place(type_id::NPC, 640, kFeet);
  set_state(value(*n, alt::NPC::set), NpcSetup::registered);
  value(*n, alt::NPC::id) = 7;
  value(*n, alt::NPC::type) = kind;
  value(*n, alt::NPC::x) = 640;
  value(*n, alt::NPC::y) = kFeet;
  value(*n, alt::NPC::direction) = 1;
  text(*n, alt::NPC::data) = "0,0";
  n->set_width(56);
  n->set_height(56);
  n->set_collision_type(collision_type::box);
  level.set_flag(level_flag::desert_enemy, true);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(DesertContact, StandingInASpawnerCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate([](int fps) { return health_lost_standing_in(npc_kind::desert_spawner, fps); });
}

TEST(DesertContact, StandingInALauncherCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate([](int fps) { return health_lost_standing_in(npc_kind::desert_launcher, fps); });
}

TEST(DesertContact, StandingInASpitHopperCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate([](int fps) { return health_lost_standing_in(npc_kind::spit_hopper, fps); });
}

}  // namespace
