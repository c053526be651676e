// A mass-attack fighter's sword flip drops a hit box on the protagonist on every update it
// overlaps him; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so
// standing in a flip costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/contact_rate_test_support.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/mass_attack_boss.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// Health lost in 2.5 seconds beside fighter 1 held in its sword flip, the fight in its intro (no
// behaviour starts).
double health_lost_to_a_sword_flip(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 1280, 640);
  level.scene().set_double_if_absent("sh_extra", 1);
  level.scene().set_double("sh_extra", 1);
  level.scene().set_double_if_absent("cground", kFeet);
  level.scene().set_double_if_absent("ccenter", 640);
  Sprite* corner = level.place(type_id::N_Corner, 660, kFeet);
  Sprite* body = level.place(type_id::Demo, 660, kFeet);
  value(*body, alt::Demo::id) = 1;
  value(*body, alt::Demo::uid) = corner->get_identity_value();
  mass_attack::set_fight_on(level.f, true);
  level.step();
  corner->set_animation("Sword Flip");
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(MassAttackContact, StandingInASwordFlipCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_sword_flip);
}

}  // namespace
