// The mass-attack fighters drop a hurt box on the protagonist on every pass their sword reaches
// him (the swing's two frames, the sword flip's whole pose); his invincibility after a hit must
// absorb the extra boxes of a fast frame rate, so a fighter's attack costs the same health at any
// rate.

#include <gtest/gtest.h>

#include "game/areas/contact_rate_test_support.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/mass_fighter.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace mass_attack_contact_rate_test {

namespace C = alt::N_Corner;
using mass_attack::FighterState;

constexpr double kFeet = player_test::kFloorTop;
constexpr double kStandX = 640;

// Home room "27+" after its scene (seen in this save), the arena centred on the protagonist at x
// 640 on the stage's floor, fighter 1 at `fighter_x` and fighter 2 far off at the arena's edge; the
// fight set up but not opened, so no fighter chooses an attack of its own.
struct CornerRateStage : area_test::RateStage {
  // The fighters' hit boxes stand on their hot spots, which the game's pictures hold in the middle
  // (the test content's at the corner would put the swing's box beside him).
  area_test::GameHotSpots hot_spots;
  Sprite* corner[2];
  CornerRateStage(int fps, double fighter_x) : RateStage(fps, 1280, kStandX) {
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "house";
    text(location, alt::LocationObject::room) = "27+";
    story().set_double_if_absent("-varnholt", 1);
    scene().set_double_if_absent("ccenter", kStandX);
    scene().set_double_if_absent("cground", kFeet);
    const double xs[] = {fighter_x, kStandX + 540};
    for (int i = 0; i < 2; ++i) {
      corner[i] = place(type_id::N_Corner, xs[i], kFeet);
      Sprite* body = place(type_id::Demo, xs[i], kFeet);
      value(*body, alt::Demo::id) = i + 1;
      value(*body, alt::Demo::uid) = corner[i]->get_identity_value();
    }
    mass_attack::set_fight_on(f, true);
    step();
    EXPECT_TRUE(scene().has("cbehave")) << "the fight was set up";
    EXPECT_EQ(value(*corner[0], C::actor_id), 1);
  }
};

// Fighter 1 beside him swings its sword as soon as it starts; health lost in the next two seconds
// (the hit's stop included).
double health_lost_to_the_swing(int fps) {
  CornerRateStage level(fps, kStandX - 40);
  value(*level.corner[0], C::behaviour_state) = static_cast<int>(FighterState::sword_swing);
  value(*level.corner[0], C::step_counter) = 12;
  const double lost = area_test::health_lost_over(level, fps, 2);
  EXPECT_EQ(value(*level.corner[0], C::behaviour_state), 0) << "the swing ended";
  return lost;
}

// Fighter 1 in its sword flip a little above him for a second: a hurt box at his middle on every
// pass of the pose.
double health_lost_to_the_sword_flip(int fps) {
  CornerRateStage level(fps, kStandX + 30);
  level.corner[0]->set_animation("Sword Flip");
  return area_test::health_lost_over(level, fps, 1);
}

// Fighter 1 vaults over him from 40 px away and drops on him, a hurt box under it on every pass of
// the drop; then its lunge's sword flip passes him. Health lost in three seconds.
double health_lost_to_the_vault_slam(int fps) {
  CornerRateStage level(fps, kStandX - 40);
  value(*level.corner[0], C::behaviour_state) = static_cast<int>(FighterState::vault_slam);
  const double lost = area_test::health_lost_over(level, fps, 3);
  EXPECT_EQ(value(*level.corner[0], C::behaviour_state), 0) << "the slam ended";
  return lost;
}

// Something of the fight flying at his middle from `from_x`, made as its fighter makes it; health
// lost in `seconds`.
double health_lost_to_a_missile(int fps, int32_t kind, double from_x, double seconds) {
  CornerRateStage level(fps, kStandX + 500);
  Sprite* missile = level.place(type_id::Effects, from_x, kFeet - 48);
  value(*missile, alt::Effects::type) = kind;
  value(*missile, alt::Effects::variable) = 1;   // thrown to the right
  value(*missile, alt::Effects::variable2) = 2;  // fighter 2's
  value(*missile, alt::Effects::variable4) = 1;  // the sword that comes back, the homing orb
  return area_test::health_lost_over(level, fps, seconds);
}

// Fighter 2's sword, thrown from beside him, cuts him on every pass it overlaps him, out to the
// wall and back.
double health_lost_to_the_returning_sword(int fps) {
  return health_lost_to_a_missile(fps, mass_attack::effect_type::thrown_sword, kStandX - 60, 1.5);
}

// Fighter 1's orb, released at his middle, hurts him on every pass within its reach as it homes.
double health_lost_to_the_homing_orb(int fps) {
  return health_lost_to_a_missile(fps, mass_attack::effect_type::energy_wave, kStandX, 1);
}

TEST(MassAttackContact, TheFightersSwordsCostTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_swing);
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_sword_flip);
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_vault_slam);
}

TEST(MassAttackContact, TheFlyingSwordAndOrbCostTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_returning_sword);
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_homing_orb);
}

}  // namespace
