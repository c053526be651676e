// The shock machine's defeat: the break-up and its debris, the defeat clock's stages, the landing
// that starts cutscene 3 (also when no controller lands), and the boss rush's way back to the hub.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/area03/shock_boss_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace shock_defeat_test {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
using shock_test::Fight;

struct Defeat : Fight {
  Defeat() {
    fight();
    set_key("sozak_start", 1);
    set_key("sozak_death", 1);
    f.state<Area03State>().shock_boss = true;
  }
  FrameObject* controller() {
    for (FrameObject* c : all(type_id::N_Controller)) {
      if (!c->is_destroyed()) return c;
    }
    return nullptr;
  }
  // Updates until the clock reaches `at` (at most `limit`); false when it never did.
  bool until(double at, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (key("sozak_death") >= at) return true;
      fight();
    }
    return key("sozak_death") >= at;
  }
};

// The break-up flings off the arms, the wheels, the cogs and the levers (numbers negated, on the
// collision layer): the arms and wheels drop, the cogs and levers fly toward the centre (none
// sideways from exactly x 1280); the drum loses its charge and power, "nopower" stands, the
// fight's hazards go, and the debris is gone once the clock passes 100.
TEST(ShockDefeat, TheBreakUpFlingsOffTheDebrisAndClearsTheHazards) {
  Defeat t;
  t.part(shock_part::left_driven_cog).set_x(1280);
  t.value(t.part(shock_part::drum), P::runner_x) = 40;
  t.value(t.part(shock_part::drum), P::drum_power) = 1;
  Sprite* goo = t.place(type_id::Randoms, 900, 500);
  t.value(*goo, alt::Randoms::type) = random_type::generator;
  t.value(*goo, alt::Randoms::Generator::kind) = generator_kind::lightning_beam;
  Sprite* bomb = t.place(type_id::Effects, 900, 500);
  t.value(*bomb, alt::Effects::type) = effect_kind::falling_bomb;
  Sprite* creature = t.place(type_id::NPC, 900, 500);
  t.value(*creature, alt::NPC::type) = npc_kind::first_area_enemy;
  t.value(*creature, alt::NPC::health) = 50;
  t.commit();
  t.fight();
  int kept = 0, debris = 0;
  for (FrameObject* o : t.all(type_id::BossPart)) {
    const double n = t.value(*o, P::part);
    if (n >= 0) {
      ++kept;
      EXPECT_TRUE(n <= 3 || (n >= 8 && n <= 11)) << n;
      continue;
    }
    ++debris;
    EXPECT_EQ(o->layer->index, level_layer::collisions);
    const double vx = t.value(*o, P::debris_vx), gravity = t.value(*o, P::debris_gravity);
    if (n >= -7) {
      EXPECT_EQ(vx, 0) << n;
      EXPECT_EQ(gravity, n == -4 ? 800 : n == -5 ? 1000 : 800) << n;
    } else if (n == -shock_part::left_driven_cog) {
      EXPECT_EQ(vx, 0);
    } else {
      EXPECT_GE(std::abs(vx), 600) << n;
      EXPECT_LT(std::abs(vx), 1200) << n;
      EXPECT_EQ(vx > 0, o->exact_x < 1280) << n;
      EXPECT_GE(gravity, 600) << n;
      EXPECT_LE(gravity, 1000) << n;
    }
  }
  EXPECT_EQ(kept, 8);
  EXPECT_EQ(debris, 10);
  EXPECT_EQ(t.value(t.part(shock_part::drum), P::runner_x), 0);
  EXPECT_EQ(t.value(t.part(shock_part::drum), P::drum_power), 0);
  EXPECT_TRUE(t.scene().has("nopower"));
  EXPECT_TRUE(goo->is_destroyed());
  EXPECT_TRUE(bomb->is_destroyed());
  EXPECT_EQ(t.value(*creature, alt::NPC::health), 0);
  ASSERT_TRUE(t.until(100.5, 200));
  t.fight();
  for (FrameObject* o : t.all(type_id::BossPart)) {
    if (!o->is_destroyed()) {
      EXPECT_GE(t.value(*o, P::part), 0);
    }
  }
}

// The defeat clock: the first burst at 180 (jump to 200, stage 1, the controller smoking), the
// shudder and hold at 500 from 260 until the pilot box is beaten; then the final stage runs the
// clock again, twice as fast below 500; the end pose at 800 (jump to 900, the protagonist placed
// and held); the fall from 1300, the hop at 1325 (jump to 1500), and the landing at y 632 (jump
// to 1700): the controller gone, cutscene 3 and the health refilled, except in challenge 1.
TEST(ShockDefeat, TheDefeatClockRunsItsStagesToTheLanding) {
  for (const double challenge : {0.0, 1.0}) {
    SCOPED_TRACE(challenge);
    Defeat t;
    t.global(global_value::challenge_level) = challenge;
    value(t.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 40;
    ASSERT_TRUE(t.until(180));
    EXPECT_EQ(t.key("sozak_death"), 200);
    EXPECT_EQ(t.key("sozak_mode"), 1);
    EXPECT_EQ(t.value(*t.controller(), C::mode), 4);
    EXPECT_EQ(t.part(shock_part::core).get_frame(), 13);
    ASSERT_TRUE(t.until(260));
    EXPECT_EQ(t.key("sozak_death"), 500);
    EXPECT_EQ(t.value(*t.controller(), C::mode), 5);
    t.fight(30);
    EXPECT_EQ(t.key("sozak_death"), 500);
    t.set_key("sozak_death", 210);  // the final stage below the hold: both clocks run
    t.set_key("sozak_mode", 2);
    t.fight();
    EXPECT_EQ(t.key("sozak_mode"), 3);
    EXPECT_NEAR(t.key("sozak_death"), 212, 1e-9);
    t.set_key("sozak_death", 500);
    ASSERT_TRUE(t.until(800));
    EXPECT_EQ(t.key("sozak_death"), 900);
    Sprite& tavik = *static_cast<Sprite*>(&t.first(type_id::Tavik));
    EXPECT_EQ(tavik.exact_x, 1024);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::x), 1024);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::stop), 1);
    EXPECT_TRUE(t.f.state<Area03State>().shock_boss) << "outside the boss rush the fight goes on";
    ASSERT_TRUE(t.until(1325));
    EXPECT_EQ(t.key("sozak_death"), 1500);
    EXPECT_EQ(t.value(*t.controller(), C::fall_vy), -400);
    EXPECT_FALSE(t.scene().has("cutscene_no"));
    ASSERT_TRUE(t.until(1700, 150));
    EXPECT_EQ(t.key("sozak_death"), 1700);
    EXPECT_EQ(t.controller(), nullptr);
    EXPECT_EQ(t.key("cutscene_no"), 3);
    EXPECT_EQ(value(t.first(type_id::ViewAnchor), alt::ViewAnchor::health), challenge == 1 ? 40 : 100);
  }
}

// The end pose stands the protagonist at (1024, 638), on the floor of the machine's own hall. Where
// the ground there stands higher (its top at y 560), he stands on its top instead of inside it,
// from where he would drop through it; with nothing under the pose he stays where it puts him.
TEST(ShockDefeat, TheEndPoseStandsTheProtagonistOnTheGroundAtThePose) {
  for (const double ground_top : {0.0, 560.0}) {
    SCOPED_TRACE(ground_top);
    Defeat t;
    t.set_flag(level_flag::gameplay_group_list, true);
    t.set_flag(level_flag::player_move, true);
    if (ground_top > 0) {
      Sprite* ground = t.place(type_id::ObstacleBox, 0, ground_top, 6);
      ground->set_width(2560);
      ground->set_height(160);
      ground->set_position(-ground->get_box_edge(BoxEdge::left), 2 * ground_top - ground->get_box_edge(BoxEdge::top));
    }
    t.set_key("sozak_mode", 3);
    t.set_key("sozak_death", 799);
    ASSERT_TRUE(t.until(800, 5));
    const double expected = ground_top > 0 ? ground_top : 638;
    EXPECT_EQ(t.value(*t.mother, alt::Mother::x), 1024);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::y), expected);
    EXPECT_EQ(static_cast<Sprite*>(&t.first(type_id::Tavik))->exact_y, expected);
  }
}

// Without a controller to land, the clock runs on to 1700 and the closing scene starts there,
// with a log line naming what was missing.
TEST(ShockDefeat, WithNoControllerToLandTheClosingSceneStartsAt1700) {
  Defeat t;
  t.set_key("sozak_mode", 3);
  t.set_key("sozak_death", 1290);
  for (FrameObject* c : t.all(type_id::N_Controller)) c->destroy();
  t.commit();
  ASSERT_TRUE(t.until(1700, 500));
  t.fight();
  EXPECT_EQ(t.key("cutscene_no"), 3);
  EXPECT_NE(t.log().find("no N_Controller reached y 632"), std::string::npos);
}

// In the boss rush the end pose ends the fight: its byte off, hit stop, one more boss counted,
// the pause and transition keys, and the way back to the hub.
TEST(ShockDefeat, InTheBossRushTheEndPoseGoesBackToTheHub) {
  Defeat t;
  t.story().set_double_if_absent("bossrush", 2);
  t.set_key("skippo2", 1);
  t.set_key("sozak_mode", 3);
  t.set_key("sozak_death", 795);
  t.fight(10);
  EXPECT_FALSE(t.f.state<Area03State>().shock_boss);
  EXPECT_EQ(t.story().get_number("bossrush"), 3);
  EXPECT_FALSE(t.scene().has("skippo2"));
  EXPECT_EQ(t.global(global_value::hit_stop_timer), 100);
  EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
}

}  // namespace
