// What the rider's blows leave behind: the runners' touch (not in the ground pound, harder on the
// harder choice), the ground waves deflected with the heart roll, ended on the floor or broken by
// the wrench, the charged glow's pulse and the glow over the rider while rocks lie.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/area10/final_rider_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace final_rider_hazards_test {

using area10_test::RiderStage;
namespace H = alt::Randoms::HitBox;

// The 8 x 8 boxes that hurt the protagonist, with their damage added up.
double damage_boxes(RiderStage& s, int* count = nullptr) {
  double total = 0;
  int n = 0;
  for (FrameObject* r : s.all(type_id::Randoms)) {
    auto& sp = *static_cast<Sprite*>(r);
    if (r->is_destroyed() || sp.get_width() != 8 || s.value(*r, H::target) != hit_target::protagonist) continue;
    total += s.value(*r, H::damage);
    ++n;
  }
  if (count != nullptr) *count = n;
  return total;
}

TEST(FinalRiderHazards, ARunnerHurtsOncePerPassInReachButNotAGroundPound) {
  struct Case {
    double choice, move1, damage;
  };
  const Case cases[] = {{0, special_state::normal, 10}, {1, special_state::normal, 15}, {0, special_state::ground_pound, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + 100 * c.move1);
    RiderStage s;
    s.story().set_double_if_absent("dunmo_choice", c.choice);
    FrameObject& mother = s.first(type_id::Mother);
    mother.set_position(600, s.key("wfloor"));
    s.value(mother, alt::Mother::move1) = c.move1;
    const double middle = mother.exact_y - static_cast<Sprite&>(mother).get_height() / 2;
    Sprite* runner = s.npc(npc_kind::marker_41, 600, middle + 64, 7, 1);
    s.value(*runner, alt::NPC::maxspeed) = -686;
    s.first(type_id::Scroll).set_position(600, 0);
    s.rider();
    int boxes = 0;
    EXPECT_EQ(damage_boxes(s, &boxes), c.damage);
    EXPECT_EQ(boxes, c.damage > 0 ? 1 : 0);
    EXPECT_EQ(runner->exact_x, c.choice == 1 ? 610 : 615);  // 900 or 600 a second
    // Far from the camera the runner is gone.
    s.first(type_id::Scroll).set_position(-200, 0);
    s.rider();
    EXPECT_TRUE(runner->is_destroyed());
  }
}

// A ground wave in the air, and a blow of the protagonist over it where a case asks.
struct WaveStage : RiderStage {
  WaveStage() {
    wave = place(type_id::Effects, 900, key("wfloor") - 300, level_layer::sprites);
    wave->set_animation("His Saturn");
    wave->set_collision_type(collision_type::box);
    value(*wave, alt::Effects::type) = effect_kind::final_rider_shot;
  }
  Sprite* blow(double attack) {
    Sprite* r = randoms(wave->exact_x, wave->exact_y, 200, 200);
    value(*r, H::target) = hit_target::enemies;
    value(*r, H::attack) = attack;
    return r;
  }
  int hearts() {
    int n = 0;
    for (FrameObject* g : all(type_id::Gadget)) n += value(*g, alt::Gadget::kind) == gadget_kind::heart ? 1 : 0;
    return n;
  }
  Sprite* wave = nullptr;
};

TEST(FinalRiderHazards, ADeflectedWaveDropsAHeartOnlyForAHurtProtagonistOnTheEasierLevels) {
  struct Case {
    double challenge, health;
    int hearts;
  };
  // random(1) is 0, always under 10; at full health there is no roll.
  const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 0}, {0, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.challenge * 1000 + c.health);
    WaveStage s;
    s.global(global_value::challenge_level) = c.challenge;
    s.value(s.first(type_id::ViewAnchor), alt::ViewAnchor::health) = c.health;
    s.blow(attack_kind::plain_shot);
    s.rider();
    EXPECT_TRUE(s.wave->is_destroyed());
    EXPECT_EQ(s.hearts(), c.hearts);
  }
}

TEST(FinalRiderHazards, AWaveOnTheFloorLeavesFlamesOnlyWithAChoiceAndTheWrenchBreaksOne) {
  for (double choice : {-1.0, 0.0, 1.0}) {
    SCOPED_TRACE(choice);
    WaveStage s;
    s.story().set_double_if_absent("dunmo_choice", choice);
    s.wave->set_position(900, s.key("wfloor"));
    s.rider();
    EXPECT_TRUE(s.wave->is_destroyed());
    EXPECT_EQ(s.effects_of(effect_kind::ground_flame), choice == 0 ? 0 : 1);
  }
  WaveStage s;
  s.value(s.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  Sprite* wrench = s.blow(attack_kind::wrench_spin);
  s.value(*wrench, H::target) = hit_target::protagonist;  // not the protagonist's own: no deflection, the wrench breaks it
  s.rider();
  EXPECT_TRUE(s.wave->is_destroyed());
  EXPECT_EQ(s.hearts(), 0);
}

TEST(FinalRiderHazards, TheChargeGlowsInPulsesAndRocksGlowOverTheRider) {
  RiderStage s;
  s.rider();
  EXPECT_NE(s.display->flags & kFlagShaderOff, 0u);
  s.scene().set_int_if_absent("cockblue", 0);
  s.rider();
  EXPECT_EQ(s.display->flags & kFlagShaderOff, 0u);
  ASSERT_NE(s.display->shader_params, nullptr);
  EXPECT_NEAR(s.display->shader_params->get_or(191, -1), (std::sin(20 * M_PI / 180) * 100 + 100) / 100, 1e-9);
  s.rider(30);
  EXPECT_LT(s.key("cockblue"), 360);  // the phase wraps
  // Rocks lying: a glow over the rider every tenth of a second.
  s.gadget(gadget_kind::bashable_rock, 900, 1300);
  s.scene().set_int_if_absent("cockrocks", 0);
  auto glows = [&s] {
    int n = 0;
    for (FrameObject* e : s.all(type_id::Effects)) n += e->exact_y == s.body->exact_y - 160 && e->exact_x == s.body->exact_x ? 1 : 0;
    return n;
  };
  const int before = glows();
  s.rider(60);
  EXPECT_NEAR(glows() - before, 10, 1);
  EXPECT_TRUE(s.scene().has("cockrocks"));
}

// A runner crossing the protagonist drops a box on every pass in reach; his invincibility takes the
// rest, so it costs the same at any rate.
double health_lost_to_a_runner(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  area10_test::put_rider_on_rate_stage(level, 1200);
  FrameObject& mother = level.first(type_id::Mother);
  const double middle = mother.exact_y - static_cast<Sprite&>(mother).get_height() / 2;
  Sprite* runner = level.place(type_id::NPC, 500, middle + 64, level_layer::collisions);
  value(*runner, alt::NPC::type) = npc_kind::marker_41;
  value(*runner, alt::NPC::maxspeed) = -686;
  value(*runner, alt::NPC::direction) = 1;
  return area_test::health_lost_over(level, fps, 0.5);
}

TEST(FinalRiderContact, ARunnerCostsTheSameAtAnyFrameRate) { area_test::expect_same_loss_at_any_rate(health_lost_to_a_runner); }

}  // namespace
