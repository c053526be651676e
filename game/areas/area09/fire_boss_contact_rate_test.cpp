// The burning fire boss drops a hurt box on the protagonist on every pass they touch; his
// invincibility after a hit must absorb the extra boxes of a fast frame rate, so touching the
// boss costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/testing/section9_rate_stage.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"

namespace fire_boss_contact_rate_test {

double health_lost_touching_the_burning_boss(int fps) {
  player_test::Stage level(area_test::RateStage::at_rate(fps));
  area09_test::open_section9_rate_room(level, 1000);
  level.f.state<Area09State>().fire_boss = true;
  level.run(30);  // the room's opening passes
  FrameObject* boss = nullptr;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && value(*n, alt::NPC::type) == npc_kind::section_boss) boss = n;
  }
  EXPECT_NE(boss, nullptr);
  if (boss == nullptr) return 0;
  // Burning for good, standing on the protagonist.
  const FrameObject& mother = level.first(type_id::Mother);
  value(*boss, alt::NPC::x) = mother.exact_x;
  value(*boss, alt::NPC::y) = mother.exact_y;
  level.scene().set_double("me-ignited", 1);
  level.scene().set_double("me-ignitetime", 100000);
  return area_test::health_lost_over(level, fps, 2);
}

TEST(FireBossContact, TouchingTheBurningBossCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_touching_the_burning_boss);
}

}  // namespace
