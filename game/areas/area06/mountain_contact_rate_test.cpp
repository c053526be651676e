// The goo spitter drops a hurt box on the protagonist on every pass of contact; his invincibility
// after a hit must absorb the extra boxes of a fast frame rate, so standing against it costs the
// same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"

namespace mountain_contact_rate_test {

// Health lost in 2.5 seconds penned in with a spitter that stands still (no orbit, no path).
double health_lost_to_a_spitter(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.global(global_value::challenge_level) = 0;
  level.solid(0, kFeet, 1280, 32);
  // Walls on both sides keep him against it whatever the knock-back.
  level.solid(600, kFeet - 300, 16, 300);
  level.solid(680, kFeet - 300, 16, 300);
  level.put(640, kFeet);
  Sprite* spitter = level.place(type_id::NPC, 640, kFeet - 40);
  value(*spitter, alt::NPC::type) = npc_kind::goo_spitter;
  value(*spitter, alt::NPC::x) = 640;
  value(*spitter, alt::NPC::y) = kFeet - 40;
  text(*spitter, alt::NPC::data) = "0,0,0,0,0,0";
  spitter->set_collision_type(collision_type::box);
  level.step();
  value(*spitter, alt::NPC::hurtful) = 1;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(MountainContact, StandingAgainstASpitterCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_spitter);
}

// Health lost in 2.5 seconds standing in the silver creature's blade: the creature idles beside
// him (its fight on, no pieces to follow, no attack chosen) and drops its blade box on every update.
double health_lost_to_the_blade(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "mountain";
  level.text(location, alt::LocationObject::room) = "99+";
  Sprite* body = level.place(type_id::Demo, 580, player_test::kFloorTop);
  level.place(type_id::N_Silver, 580, player_test::kFloorTop);
  set_mountain_boss_on(level.f, true);
  level.scene().set_double_if_absent("e_active", mountain_boss_phase::fight);
  level.step();
  EXPECT_EQ(level.value(*body, alt::Demo::direction), 1) << "facing him";
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(MountainContact, TheSilverBladeCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_blade);
}

// Health lost in 2.5 seconds standing in the boat boss, the Omega Eye's health box, which drops a
// hit box on him on every update of contact once the fight's clock has reached 600.
double health_lost_to_the_boat_boss(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "mountain";
  level.text(location, alt::LocationObject::room) = "99+";
  Sprite* boss = level.place(type_id::NPC, 640, player_test::kFloorTop - 40);
  value(*boss, alt::NPC::type) = omega_ride::boat_boss;
  value(*boss, alt::NPC::health) = 100;
  value(*boss, alt::NPC::maxhealth) = 100;
  boss->set_width(200);
  boss->set_height(200);
  boss->set_collision_type(collision_type::box);
  set_boat_ride_on(level.f, true);
  for (const char* key : {"section", "bossy", "boat_go1", "boat_go2", "boat_go3", "boat_x", "boat_player"}) {
    level.scene().set_double_if_absent(key, 0);
  }
  level.scene().set_double("section", static_cast<int32_t>(RideSection::boat_fight));
  level.scene().set_double("bossy", 600);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(MountainContact, TheBoatBossCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_boat_boss);
}

}  // namespace
