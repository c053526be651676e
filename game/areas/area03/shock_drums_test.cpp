// The shock machine's drum and flash tiles, and its pilot box: the charge by strikes and by itself,
// the fire and the discharge; the tiles lit by a wrench blow; the box's weaknesses by the fight's
// mode and its hits.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/player/tool_test_support.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace shock_drums_test {

namespace P = alt::BossPart::ShockMachine;
namespace N = alt::NPC;
using area03_test::BossRoom;

struct Drums : BossRoom {
  Drums() : BossRoom(16, 1) {
    call(build_shock_machine);
    commit();
  }
  Sprite& drum() { return part(shock_part::drum); }
  double& charge() { return value(drum(), P::drum_charge); }
  void turning(bool on) { value(*mother, alt::Mother::move1) = on ? special_state::bolt_turn : special_state::normal; }
  void update() {
    f.frame_counter += 1;
    call(drum_and_tile_events);
    commit();
  }
  // A strike on the drum (its bolt turned), played to its end.
  void strike() {
    text(first(type_id::Tavik), alt::Tavik::interact) = "2,roadblock";
    update();
    update();
    drum().force_frame(11);
    update();
  }
  Sprite* tile(double x) {
    Sprite* t = place(type_id::RoomProp, x, 600);
    t->set_animation("5");
    t->force_frame(1);
    return t;
  }
};

// One strike: it plays the drum and its sound always, and counts only on a powered drum while the
// protagonist turns its bolt.
TEST(ShockDrums, AStrikeCountsOnlyPoweredAndTurning) {
  struct Case {
    bool powered, turning;
    double charge;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.powered) + std::to_string(c.turning));
    Drums t;
    value(t.drum(), P::drum_power) = c.powered ? 1 : 0;
    t.turning(c.turning);
    t.strike();
    EXPECT_EQ(t.charge(), c.charge);
    EXPECT_EQ(t.plays_of(sound_id::doorway), 1);
    EXPECT_EQ(t.plays_of(sound_id::door), 1);  // the strike came to rest
    EXPECT_EQ(t.drum().get_frame(), 1);
    EXPECT_TRUE(t.drum().animation_is(c.powered ? "Sozak Drum 2" : "Sozak Drum"));
    EXPECT_EQ(t.text(t.first(type_id::Tavik), alt::Tavik::interact), "");
  }
}

// Four strikes count one each; the fifth runs the charge by itself, which jumps to 100 once the
// strike is at rest: the drum fires a blue puff at the pilot, ignores strikes, and half a second
// later discharges and loses its power.
TEST(ShockDrums, FiveStrikesFireAndDischarge) {
  Drums t;
  value(t.drum(), P::drum_power) = 1;
  t.turning(true);
  for (int i = 1; i <= 4; ++i) {
    t.strike();
    EXPECT_EQ(t.charge(), i);
  }
  t.text(t.first(type_id::Tavik), alt::Tavik::interact) = "2,roadblock";
  t.update();
  EXPECT_EQ(t.charge(), 6);  // counted, then running by itself while the strike plays
  t.update();
  EXPECT_EQ(t.charge(), 7);
  t.drum().force_frame(11);
  t.f.frame_counter += 1;
  t.call(drum_and_tile_events);
  EXPECT_EQ(t.charge(), 100);
  EXPECT_EQ(value(t.drum(), P::drum_fired), 1);
  std::vector<Sprite*> puffs = t.created(type_id::Randoms);
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(t.text(*puffs[0], alt::Randoms::string), "Blue Puff");
  t.commit();
  const int strikes = t.plays_of(sound_id::doorway);
  t.turning(false);  // a fired drum keeps its charge
  t.text(t.first(type_id::Tavik), alt::Tavik::interact) = "2,roadblock";
  t.update();
  EXPECT_EQ(t.plays_of(sound_id::doorway), strikes);
  EXPECT_EQ(t.charge(), 101);
  for (int i = 0; i < 28; ++i) t.update();
  EXPECT_EQ(t.charge(), 129);
  t.update();
  EXPECT_EQ(t.charge(), 0);
  EXPECT_EQ(value(t.drum(), P::drum_power), 0);
  EXPECT_EQ(value(t.drum(), P::drum_fired), 0);
}

// A dark tile lights and powers the drum only under a wrench blow, and not while "nopower" stands
// or cutscene 3 runs; "check_if_on" lights the dark tiles whatever holds them back.
TEST(ShockDrums, TilesLightUnderAWrenchBlow) {
  struct Case {
    double damage_type;
    const char* key;
    double cutscene;
    bool lit;
  } cases[] = {{3, "", 0, true},          {1, "", 0, false},       {3, "nopower", 0, false},
               {3, "", 3, false},         {1, "check_if_on", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage_type) + " " + c.key + " " + std::to_string(c.cutscene));
    Drums t;
    Sprite* tile = t.tile(1000);
    t.value(*t.place(type_id::Randoms, 1000, 600), alt::Randoms::damagetype) = c.damage_type;
    if (*c.key != 0) t.scene().set_double_if_absent(c.key, 0);
    t.scene().set_double_if_absent("cutscene_no", c.cutscene);
    t.scene().set_double_if_absent("flashtileage", 3);
    t.commit();
    t.update();
    EXPECT_EQ(tile->get_frame(), c.lit ? 2 : 1);
    EXPECT_EQ(value(t.drum(), P::drum_power), c.lit ? 1 : 0);
    EXPECT_EQ(t.scene().has("flashtileage"), !c.lit || c.damage_type != 3);  // a blow ends the blink
  }
}

// The dark tiles blink while "flashtileage" stands: white to 20, grey to 25, and round again.
TEST(ShockDrums, DarkTilesBlink) {
  Drums t;
  Sprite* tile = t.tile(1000);
  t.commit();
  t.scene().set_double_if_absent("flashtileage", 18);
  t.update();
  EXPECT_EQ(tile->color.r, 255);
  t.update();
  EXPECT_EQ(tile->color.r, 102);
  t.scene().set_double("flashtileage", 24);
  t.update();
  EXPECT_EQ(t.scene().get_number("flashtileage"), 0);
  EXPECT_EQ(tile->color.r, 255);
}

// The protagonist's own tools: the wrench swing's hit box (damage type 3) lights a tile and powers
// the drum, and turning the drum's bolt (id 2) writes the strike the drum counts.
TEST(ShockDrums, TheWrenchLightsATileAndItsBoltStrikesTheDrum) {
  player_test::ToolStage t;
  Sprite* drum = t.place(type_id::BossPart, 1000, 200);
  drum->set_animation("Sozak Drum");
  drum->force_frame(1);
  value(*drum, P::part) = shock_part::drum;
  Sprite* tile = t.place(type_id::RoomProp, 300, player_test::kFloorTop - 54);  // where the swing reaches
  tile->set_animation("5");
  tile->force_frame(1);
  t.press(player_test::CS::Play::hold_attack);
  t.call(run_wrench_attack_group);
  t.commit();
  t.show("Wrench Attack", 5);
  t.call(run_wrench_attack_group);
  ASSERT_EQ(t.hitboxes().size(), 1u);
  t.commit();
  t.call(drum_and_tile_events);
  EXPECT_EQ(tile->get_frame(), 2);
  EXPECT_EQ(value(*drum, P::drum_power), 1);
  // The swing reaches the drum's bolt; a press turns it.
  t.m(alt::Mother::move1) = special_state::wrench_attack;
  t.m(alt::Mother::move2) = 12;
  t.show("Wrench Attack", 5);
  t.wrench_point(400, player_test::kFloorTop - 32, 2);
  t.call(run_bolt_group);
  t.show("Wrenching", 3);
  t.call(run_bolt_group);
  t.press(player_test::CS::Play::hold_attack);
  t.call(run_bolt_group);
  ASSERT_EQ(t.m(alt::Mother::move1), special_state::bolt_turn);
  ASSERT_EQ(t.text(t.tavik(), alt::Tavik::interact), "2,roadblock");
  t.call(drum_and_tile_events);
  EXPECT_EQ(value(*drum, P::drum_charge), 1);
}

// --- the pilot box ---

struct PilotBox : Drums {
  FrameObject& box() {
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, N::type) == isle_box::pilot_box) return *n;
    }
    ADD_FAILURE() << "no pilot box";
    return first(type_id::NPC);
  }
  FrameObject& marker() {
    for (FrameObject* e : all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == isle_effect::machine_marker) return *e;
    }
    ADD_FAILURE() << "no marker";
    return first(type_id::Effects);
  }
  void keys(double mode, double shock, double middle) {
    scene().set_double_if_absent("sozak_mode", mode);
    scene().set_double_if_absent("sozak_shock", shock);
    scene().set_double_if_absent("sozak_inmiddle", middle);
    scene().set_double_if_absent("sozak_sides", 0);
  }
  void update() {
    f.frame_counter += 1;
    call(pilot_box_events);
  }
};

// The fight's mode decides what hurts the box: nothing at the opening (every type blocked while the
// electrified machine stands in the middle), every type at the sides; it rides under the body in
// both and stays where it was once spent.
TEST(PilotBox, WeaknessesByMode) {
  struct Case {
    double mode, shock, middle;
    const char* weaknesses;
    bool rides;
  } cases[] = {{0, 0, 1, "", true},
               {0, 5, 0, "", true},
               {0, 5, 1, "0,0,0,0,0,0,0,0,0", true},
               {1, 0, 0, "1,1,1,1,1,1,1,1,1,1,1", true},
               {2, 5, 1, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.shock) + " " + std::to_string(c.middle));
    PilotBox t;
    t.keys(c.mode, c.shock, c.middle);
    t.part(shock_part::core).set_position(1300, 200);
    t.box().set_position(5, 5);
    t.update();
    EXPECT_EQ(t.text(t.box(), N::weaknesses), c.weaknesses);
    EXPECT_EQ(t.value(t.box(), N::deathstyle), 2);
    EXPECT_EQ(t.box().exact_x, c.rides ? 1300 : 5);
    EXPECT_EQ(t.box().exact_y, c.rides ? 328 : 5);
  }
}

// At the sides a hit flashes the machine red while its hurt counter is in (-15, -10] and adds its
// damage to the side counter once; a spent box moves the fight on and the marker shows frame 109.
TEST(PilotBox, AHitCountsOnceAndASpentBoxEndsTheSides) {
  PilotBox t;
  t.keys(1, 0, 0);
  t.value(t.box(), N::lastdamage) = 30;
  for (double hurt : {-10.0, -12.0, -14.0}) {
    t.value(t.box(), N::vulnerable) = hurt;
    t.update();
    EXPECT_EQ(t.part(shock_part::core).color.g, 0) << hurt;
    EXPECT_EQ(t.marker().color.g, 0) << hurt;
  }
  EXPECT_EQ(t.scene().get_number("sozak_sides"), 30);
  t.value(t.box(), N::vulnerable) = -15;
  t.update();
  EXPECT_EQ(t.part(shock_part::core).color.g, 255);
  t.value(t.box(), N::vulnerable) = -10;
  t.update();
  EXPECT_EQ(t.scene().get_number("sozak_sides"), 60);
  t.value(t.box(), N::health) = 0;
  t.update();
  EXPECT_EQ(t.scene().get_number("sozak_mode"), 2);
  EXPECT_EQ(sprite_of(t.marker()).get_frame(), 109);
}

// Without a body the box keeps its last place; a body destroyed earlier in the pass still carries it.
TEST(PilotBox, WithoutABodyTheBoxStays) {
  PilotBox t;
  t.keys(0, 0, 0);
  t.part(shock_part::core).destroy();
  t.box().set_position(70, 80);
  t.update();
  EXPECT_NE(t.box().exact_y, 80) << "a body destroyed earlier in the pass still carries the box";
  t.f.flush_destroyed();  // gone at the end of that pass
  t.box().set_position(70, 80);
  t.update();
  EXPECT_EQ(t.box().exact_x, 70);
  EXPECT_EQ(t.box().exact_y, 80);
}

}  // namespace
