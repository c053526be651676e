// The swinger and the walker drop a hurt box on the protagonist on every pass of contact; his
// invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing in
// either costs the same health at any rate.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"

namespace second_fortress_contact_rate_test {

double health_lost_to(int fps, double kind, const std::string& data, double dy) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  Sprite* n = level.place(type_id::NPC, 640, kFeet + dy);
  value(*n, alt::NPC::type) = kind;
  value(*n, alt::NPC::x) = 640;
  value(*n, alt::NPC::y) = kFeet + dy;
  value(*n, alt::NPC::direction) = 1;
  text(*n, alt::NPC::data) = data;
  n->set_collision_type(collision_type::box);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

// A weight that hangs still at his middle (no speed, no chain) and never fires.
double health_lost_to_a_swinger(int fps) { return health_lost_to(fps, npc_kind::fireball_swinger, "0,0,0,0,0,0,0,0", -40); }
// A walker that starts on him and paces about him.
double health_lost_to_a_walker(int fps) { return health_lost_to(fps, npc_kind::walker_enemy, "0", 0); }

TEST(SecondFortressContact, StandingInASwingerCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_swinger);
}

TEST(SecondFortressContact, StandingInAWalkerCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_walker);
}

}  // namespace
