// The shocker drops a hurt box on the protagonist on every pass of its touch or its discharge's
// nearness; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so
// standing against it costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"

namespace tower_contact_rate_test {

// Health lost in 2.5 seconds penned in with a shocker that crawls for one tick at 1 pixel a second
// and then discharges for 2000 ticks beside him.
double health_lost_to_a_shocker(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  // Walls on both sides keep him beside it whatever the knock-back.
  level.solid(600, kFeet - 300, 16, 300);
  level.solid(680, kFeet - 300, 16, 300);
  Sprite* shocker = level.place(type_id::NPC, 650, kFeet);
  value(*shocker, alt::NPC::type) = npc_kind::tower_shocker;
  set_state(value(*shocker, alt::NPC::set), NpcSetup::registered);
  value(*shocker, alt::NPC::x) = 650;
  value(*shocker, alt::NPC::y) = kFeet;
  text(*shocker, alt::NPC::data) = "0,1,2000,1";
  shocker->set_collision_type(collision_type::box);
  level.step();
  value(*shocker, alt::NPC::hurtful) = 1;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(TowerContact, StandingBesideADischargingShockerCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_shocker);
}

}  // namespace
