// The final boss's eye orb drops a hurt box on the protagonist on every pass in which it touches
// him; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing
// in a thrown orb costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/kinds.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"

namespace final_boss_contact_rate_test {

double health_lost_to_an_eye_orb(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.global(global_value::challenge_level) = 0;
  level.solid(0, kFeet, 1280, 32);
  level.solid(600, kFeet - 300, 16, 300);
  level.solid(680, kFeet - 300, 16, 300);
  level.put(640, kFeet);
  // A creature of the section keeps the section's key on; the fight stands without a body.
  Sprite* keeper = level.place(type_id::NPC, 100, kFeet - 40);
  value(*keeper, alt::NPC::type) = npc_kind::dream_creature;
  level.step();
  level.set_flag(level_flag::final_boss, true);
  for (const char* k : {"wstart", "wanim", "wcenter", "wfloor"}) level.scene().set_double_if_absent(k, 0);
  level.scene().set_double("wanim", -1);
  level.scene().set_double("wcenter", 640);
  level.scene().set_double("wfloor", 5000);
  Sprite* orb = level.place(type_id::Effects, 640, kFeet - 40);
  value(*orb, alt::Effects::type) = effect_kind::final_boss_eye_orb;
  value(*orb, alt::Effects::variable) = 1;
  value(*orb, alt::Effects::variable3) = 2;
  return area_test::health_lost_over(level, fps, 2.5);
}

// A slamming hand left down on the protagonist after the double slam's last landing: every hand
// part near him drops a box on every pass from clock 201 to the state's end at 250.
double health_lost_under_a_slamming_hand(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  Sprite* keeper = level.place(type_id::NPC, 100, kFeet - 40);
  value(*keeper, alt::NPC::type) = npc_kind::dream_creature;
  level.step();
  level.set_flag(level_flag::final_boss, true);
  for (const char* k : {"wstart", "wanim", "wanim_add", "wanim_var1", "wcenter", "wcentery", "wfloor"}) {
    level.scene().set_double_if_absent(k, 0);
  }
  level.scene().set_double("wanim", static_cast<int>(FinalBossState::double_slam));
  level.scene().set_double("wanim_add", 201);
  level.scene().set_double("wanim_var1", 8);
  level.scene().set_double("wcenter", 640);
  level.scene().set_double("wcentery", kFeet - 300);
  level.scene().set_double("wfloor", kFeet);
  Sprite* hand = level.place(type_id::BossPart, 672, kFeet - 40);
  value(*hand, alt::BossPart::FinalBoss::role) = final_role::hand;
  value(*hand, alt::BossPart::FinalBoss::side) = 1;
  return area_test::health_lost_over(level, fps, 0.75);
}

TEST(FinalBossContact, AHandLeftDownCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_under_a_slamming_hand);
}

TEST(FinalBossContact, StandingInAnEyeOrbCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_an_eye_orb);
}

}  // namespace
