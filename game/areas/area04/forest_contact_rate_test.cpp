// The spinner (like the critter) drops a hurt box on the protagonist on every pass of contact; his
// invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing against
// it costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"

namespace forest_contact_rate_test {

// Health lost in 2.5 seconds against a spinner that stays on its one waypoint (top speed 0).
double health_lost_to_a_spinner(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.global(global_value::challenge_level) = 0;
  level.solid(0, kFeet, 1280, 32);
  level.put(640, kFeet);
  Sprite* waypoint = level.place(type_id::Gadget, 640, kFeet - 20, level_layer::collisions);
  value(*waypoint, alt::Gadget::kind) = gadget_kind::waypoint;
  value(*waypoint, alt::Gadget::Waypoint::path_id) = 1;
  Sprite* spinner = level.place(type_id::NPC, 640, kFeet - 20);
  value(*spinner, alt::NPC::type) = npc_kind::track_spinner;
  value(*spinner, alt::NPC::x) = 640;
  value(*spinner, alt::NPC::y) = kFeet - 20;
  text(*spinner, alt::NPC::data) = "0,1,0,0,0,0";
  spinner->set_collision_type(collision_type::box);
  level.step();
  value(*spinner, alt::NPC::hurtful) = 1;
  value(*spinner, alt::NPC::enabled) = 0;  // held in place: the touch is what is measured
  // Wide enough that the protagonist, knocked back by each hit, still stands against it.
  value(*spinner, alt::NPC::width) = 1280;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(ForestContact, StandingAgainstASpinnerCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_spinner);
}

}  // namespace
