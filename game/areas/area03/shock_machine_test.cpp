// The boss room "29+" and its shock machine: the machine built at entry (whole or beaten), its
// parts placed from their parents, and the room's steps through the fight's opening.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace shock_machine_test {

namespace P = alt::BossPart::ShockMachine;

using area03_test::BossRoom;

// The machine is built at entry: eighteen parts, the pilot, and only while unbeaten the pilot box
// and the marker; a beaten machine shows its beaten body and nozzle and loses its unset parts.
TEST(ShockMachine, BuildsWholeOrBeatenAtEntry) {
  for (const bool beaten : {false, true}) {
    SCOPED_TRACE(beaten ? "beaten" : "whole");
    BossRoom t(20);
    if (beaten) t.story().set_double_if_absent("veshboss", 0);
    t.call(build_shock_machine);
    t.commit();
    EXPECT_EQ(t.count(type_id::BossPart), 18);
    EXPECT_EQ(t.count(type_id::N_Controller), 1);
    EXPECT_EQ(t.count(type_id::NPC, isle_box::pilot_box), beaten ? 0 : 1);
    EXPECT_EQ(t.count(type_id::Effects, isle_effect::machine_marker, alt::Effects::type), beaten ? 0 : 1);
    EXPECT_EQ(t.part(shock_part::core).get_frame(), beaten ? 13 : 1);
    EXPECT_EQ(t.part(shock_part::lever_chooser).get_frame(), beaten ? 14 : 2);
    EXPECT_EQ(t.part(shock_part::left_swing).get_frame(), 3);
    EXPECT_EQ(value(t.part(shock_part::core), P::core_home_x), 1280);
    if (!beaten) {
      Sprite& arm = t.part(shock_part::right_arm);
      EXPECT_EQ(arm.get_frame(), 4);
      EXPECT_EQ(arm.exact_x, 1570);
      EXPECT_LT(arm.get_width(), 0);
      EXPECT_EQ(value(arm, P::arm_target_x), 1570);
      EXPECT_EQ(value(t.part(shock_part::right_driven_cog), P::current_angle), 22);
      EXPECT_EQ(value(t.part(shock_part::left_lever), P::current_angle), -20);
      EXPECT_EQ(t.part(shock_part::left_lever).exact_x, 758);
    }
    t.call(room29_machine_events);
    t.commit();
    EXPECT_EQ(t.count(type_id::BossPart), beaten ? 5 : 18);
  }
}

// A part hangs from its reference at the distance and angle sum; 90 and 270 are exactly vertical.
TEST(ShockMachine, PartsHangFromTheirReferenceExactly) {
  struct Case {
    double angle, offset, x, y;
  } cases[] = {{0, 90, 100, 60}, {180, 90, 100, 40}, {-1, 91, 100, 60}, {0, 180, 90, 50}, {360, 90, 100, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + "+" + std::to_string(c.offset));
    BossRoom t(20);
    t.call(build_shock_machine);
    t.commit();
    t.call(position_boss_part, int{shock_part::lever_chooser}, 100.0, 50.0, c.angle, 10.0, c.offset);
    Sprite& nozzle = t.part(shock_part::lever_chooser);
    EXPECT_EQ(nozzle.exact_x, c.x);
    EXPECT_EQ(nozzle.exact_y, c.y);
    EXPECT_TRUE(nozzle.is_visible());
  }
}

// Each update the swings and nozzle follow the body, the wheels follow their runners and turn
// only while apart; with "stop_sozak" the swings stay where they were.
TEST(ShockMachine, PartsFollowTheBodyAndWheelsTheirRunners) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stop_sozak" : "moving");
    BossRoom t(20);
    t.call(build_shock_machine);
    t.commit();
    if (stopped) t.scene().set_double_if_absent("stop_sozak", 0);
    t.part(shock_part::core).set_position(1300, 200);
    t.call(room29_machine_events);
    Sprite& swing = t.part(shock_part::right_swing);
    if (stopped) {
      EXPECT_EQ(swing.exact_x, 1280);
    } else {
      EXPECT_NEAR(swing.exact_x, std::round(1300 + 96 * std::cos(15 / 57.29577951308232)), 0.0);
    }
    EXPECT_EQ(t.part(shock_part::lever_chooser).exact_y, 202);
    EXPECT_EQ(t.part(shock_part::trolley).exact_x, 1300);
    EXPECT_EQ(t.part(shock_part::rail_end_left).exact_x, 1140);
    Sprite& wheel = t.part(shock_part::left_wheel);
    EXPECT_EQ(wheel.exact_x, 990);
    EXPECT_NE(value(wheel, P::current_angle), 0);  // it rolled from the build place to its runner
    const double rolled = value(wheel, P::current_angle);
    t.call(room29_machine_events);
    EXPECT_NEAR(value(wheel, P::current_angle), rolled, 0.1);  // at its runner it stands
  }
}

// In the boss rush the fight opens and starts in one update once the protagonist is in the hall:
// three keys, charged drums, "vesh" 15 then 16, the fight's byte on and the drum's charge spent.
TEST(BossRoom, TheBossRushOpensAndStartsTheFightAtOnce) {
  BossRoom t(14);
  t.story().set_double_if_absent("bossrush", 1);
  t.pass();
  EXPECT_EQ(t.vesh(), 14);
  t.global(global_value::level_started) = 1;
  t.mother->set_position(700, 600);
  t.pass();
  EXPECT_EQ(t.vesh(), 16);
  EXPECT_TRUE(t.f.state<Area03State>().shock_boss);
  EXPECT_EQ(value(t.part(shock_part::drum), P::drum_charge), 0);
  EXPECT_EQ(t.story().get_string("party"), "");
  EXPECT_EQ(t.story().get_number("-sozakbuttons"), 1);
  EXPECT_EQ(t.scene().get_number("sozak_start"), 1);
  EXPECT_EQ(t.count(type_id::N_Yeska), 1);
}

// Entering at 17 starts White's scene: 18, the protagonist and camera placed, the machine built
// in the same update; at 18 the walk to the left end raises it to 19.
TEST(BossRoom, WhitesSceneAtEntryAndTheWalkLeft) {
  BossRoom t(17);
  t.pass();
  EXPECT_EQ(t.vesh(), 18);
  EXPECT_EQ(t.mother->exact_x, 2624);
  EXPECT_EQ(t.first(type_id::Scroll).exact_x, 1920);
  EXPECT_EQ(t.count(type_id::BossPart), 18);
  t.global(global_value::level_started) = 1;
  t.value(*t.mother, alt::Mother::air) = air_state::grounded;
  t.mother->set_position(457, 902);
  t.pass();
  EXPECT_EQ(t.vesh(), 19);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::direction), 1);
}

// Entering at 25 moves the story to 26 and draws the companion's choice, which a kept choice
// keeps: the draw is made either way, so the seed moves on alike.
TEST(BossRoom, TheMoveSceneDrawsTheCompanionsChoiceEvenWhenOneIsKept) {
  uint32_t seed_after[2] = {0, 0};
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "none yet");
    BossRoom t(25);  // the entry puts him at x 128
    if (kept) t.story().set_double_if_absent("vesh_yeska_choices", 7);
    random_seed() = 1;
    t.pass();
    seed_after[kept ? 1 : 0] = random_seed();
    EXPECT_EQ(t.vesh(), 26);
    if (kept) { EXPECT_EQ(t.story().get_number("vesh_yeska_choices"), 7); }
    if (!kept) { EXPECT_LT(t.story().get_number("vesh_yeska_choices"), 3); }
  }
  EXPECT_EQ(seed_after[0], seed_after[1]);
}

// The scripted moves: "movetown" lowers the body by 96, "movetown3" puts it back at 192 level,
// "movetown4" ends the room's story at 31.
TEST(BossRoom, TheScriptedMovesOfTheBody) {
  BossRoom t(26);
  t.pass();
  t.global(global_value::level_started) = 1;
  Sprite& body = t.part(shock_part::core);
  t.scene().set_double_if_absent("movetown", 0);
  t.pass();
  EXPECT_EQ(body.exact_y, 288);
  EXPECT_EQ(value(body, P::body_y), 288);
  t.scene().set_double_if_absent("movetown3", 0);
  t.pass();
  EXPECT_EQ(body.exact_y, 192);
  t.scene().set_double_if_absent("movetown4", 0);
  t.pass();
  EXPECT_EQ(t.vesh(), 31);
  EXPECT_FALSE(t.scene().has("movetown4"));
}

}  // namespace
