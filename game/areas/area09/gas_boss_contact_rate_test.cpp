// The gas boss's fight hurts the protagonist through its poison gas (by the clock) and through the
// boss himself; both must cost the same health at any frame rate.

#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/testing/section9_rate_stage.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"

namespace gas_boss_contact_rate_test {

double health_lost_in_the_gas_beside_the_boss(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  player_test::Stage level(area_test::RateStage::at_rate(fps));
  area09_test::open_section9_rate_room(level, 1280);
  set_gas_boss_on(level.f, true);
  level.step();
  // Past the intro, standing on the protagonist.
  level.scene().set_double("me-starting", 240);
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (n->is_destroyed() || value(*n, alt::NPC::type) != npc_kind::section_boss) continue;
    value(*n, alt::NPC::x) = level.first(type_id::Mother).exact_x;
    value(*n, alt::NPC::y) = kFeet;
  }
  return area_test::health_lost_over(level, fps, 6);
}

TEST(GasBossContact, TheGasAndTheBossCostTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_in_the_gas_beside_the_boss);
}

}  // namespace
