// The island's room dispatcher, the town rooms' fight end and the timed fight "veshfight1" of
// rooms "25+" and "27+", on a bare Level whose room string the test sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area03/area03.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace town_rooms_test {

struct Room : level_test::LevelFixture {
  explicit Room(const char* room_string, double level_started = 1) : LevelFixture(level_test::LevelStart::bare) {
    f.state<WorldState>().trace = &trace;
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "vesh";
    text(location, alt::LocationObject::room) = room_string;
    value(location, alt::LocationObject::room_width_screens) = 3;
    global(global_value::level_started) = level_started;
    mother = place(type_id::Mother, 600, 300);
  }
  ~Room() { f.state<WorldState>().trace = nullptr; }
  // The goo bursts' carriers hold a fight; a test lets them land at once unless it keeps them.
  // A pass begins as the runtime's step does: what was destroyed before it has left the lists.
  void pass(int n = 1, bool keep_carriers = false) {
    for (int i = 0; i < n; ++i) {
      if (!keep_carriers) {
        for (FrameObject* e : all(type_id::Effects)) {
          if (value(*e, alt::Effects::type) == effect_kind::hatching_spawner) e->destroy();
        }
      }
      f.flush_destroyed();
      trace.clear();
      f.frame_counter += 1;
      call(run_section3_room_events);
      commit();
    }
  }
  // The room groups that ran, less the step every room runs.
  std::vector<std::string> groups() {
    std::vector<std::string> out;
    for (const std::string& g : trace) {
      if (g != "section3_key_count_event") out.push_back(g);
    }
    return out;
  }
  int count_of(int type) {
    int count = 0;
    for (FrameObject* o : all(type)) count += o->is_destroyed() ? 0 : 1;
    return count;
  }
  std::vector<std::string> trace;
  Sprite* mother = nullptr;
};

TEST(IsleRoomDispatcher, RunsTheRoomGroupsByTheRoomString) {
  using V = std::vector<std::string>;
  struct Case {
    const char* room;
    double level_started;
    V groups;
  } cases[] = {
      {"3", 1, V{"section3_room3_events", "section3_town_rooms_events"}},
      {"3+", 1, V{"section3_room3_events", "section3_town_rooms_events"}},
      {"13+", 1, V{"section3_room13_events"}},
      {"a+", 1, V{}},
      {"15+", 0, V{"section3_room15_start_event", "section3_room15_events"}},
      {"15+", 1, V{"section3_room15_events"}},
      {"5+", 1, V{"section3_room5_events", "section3_town_rooms_events"}},
      {"27+", 1, V{"section3_room27_events"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.level_started));
    Room t(c.room, c.level_started);
    t.pass();
    EXPECT_EQ(t.groups(), c.groups);
    EXPECT_EQ(t.trace.size(), c.groups.size() + 1) << "the key count runs in every room";
  }
}

TEST(IsleRoomDispatcher, TheObjectiveMovesOnOnlyFromExactly1739) {
  for (double objective : {1739.0, 1740.0}) {
    Room t("a+");
    t.story().set_double_if_absent("caught_yeska", 2);
    t.story().set_double_if_absent("objective", objective);
    t.pass();
    EXPECT_EQ(t.story().get_number("objective"), objective == 1739 ? 1738 : objective);
  }
}

// The kill quota's end waits for the protagonist on the ground, then plays the scene and clears
// the fight's shots, grenades and ground waves, and the notice.
TEST(TownRooms, TheKillQuotaEndsTheFightOnceHeStandsOnTheGround) {
  Room t("4+");
  t.story().set_double_if_absent("murderrate", 0);
  t.story().set_double_if_absent("murderrate2", 1);
  Sprite* notice = t.place(type_id::HudPiece, 0, 0);
  t.value(*notice, alt::HudPiece::kind) = hud_piece_kind::killrate_notice;
  Sprite* shot = t.place(type_id::Effects, 10, 10);
  t.value(*shot, alt::Effects::type) = effect_kind::shock_wave;
  Sprite* wave = t.place(type_id::Randoms, 10, 10);
  t.value(*wave, alt::Randoms::type) = random_type::generator;
  t.value(*wave, alt::Randoms::value2) = generator_kind::fire_wave;
  t.value(*t.mother, alt::Mother::air) = air_state::rising;
  t.pass();
  EXPECT_TRUE(t.story().has("murderrate")) << "in the air";
  t.value(*t.mother, alt::Mother::air) = air_state::grounded;
  t.pass();
  EXPECT_FALSE(t.story().has("murderrate"));
  EXPECT_FALSE(t.story().has("murderrate2"));
  EXPECT_EQ(t.value(*notice, alt::HudPiece::value11), 1);
  EXPECT_TRUE(shot->is_destroyed());
  EXPECT_TRUE(wave->is_destroyed());
}

// Once the town is saved its soldiers go: each with an N_Soldier or an N_Shielder body, body and
// NPC together; an NPC of another kind stays.
TEST(TownRooms, ASavedTownRemovesItsSoldiers) {
  Room t("2+");
  t.story().set_double_if_absent("savedtown1", 1);
  auto soldier = [&](double kind, double id, int body_type) {
    Sprite* n = t.place(type_id::NPC, 100 * id, 300);
    t.value(*n, alt::NPC::type) = kind;
    t.value(*n, alt::NPC::id) = id;
    if (body_type != 0) t.value(*t.place(body_type, 0, 0), alt::N_Soldier::npc_id) = id;
    return n;
  };
  Sprite* rifleman = soldier(npc_kind::soldier, 1, type_id::N_Soldier);
  Sprite* shield = soldier(npc_kind::shield_soldier, 2, type_id::N_Shielder);
  Sprite* bodiless = soldier(npc_kind::soldier, 3, 0);
  Sprite* shooter = soldier(npc_kind::shooter, 4, type_id::N_Soldier);
  t.pass();
  EXPECT_TRUE(rifleman->is_destroyed());
  EXPECT_TRUE(shield->is_destroyed());
  EXPECT_FALSE(bodiless->is_destroyed());
  EXPECT_FALSE(shooter->is_destroyed());
  EXPECT_EQ(t.count_of(type_id::N_Soldier), 1) << "the shooter's stray body stays";
  EXPECT_EQ(t.count_of(type_id::N_Shielder), 0);
}

// Room 5's wall stands only when the level starts before the question is answered, and goes with
// its first answer; the guards leave when the fight's scene says so.
TEST(TownRooms, Room5sWallGoesWithTheFirstAnswerAndTheGuardsWithTheFight) {
  Room t("5+", 0);
  t.story().set_double_if_absent("vesh", 2);
  Sprite* guide = t.place(type_id::Demo, 2000, 512);
  t.value(*guide, alt::Demo::id) = 1;
  Sprite* guard = t.place(type_id::Demo, 2200, 512);
  t.value(*guard, alt::Demo::id) = 11;
  t.pass();
  ASSERT_EQ(t.count_of(type_id::ObstacleBox), 1);
  t.global(global_value::level_started) = 1;
  t.global(global_value::last_textbox_id) = 547;
  t.global(global_value::dialogue_choice_result) = 0;
  t.pass();
  EXPECT_EQ(t.count_of(type_id::ObstacleBox), 0);
  EXPECT_EQ(t.story().get_number("vesh"), 3);
  bool answer = false;
  for (FrameObject* m : t.all(type_id::MenuElement)) answer |= t.value(*m, alt::MenuElement::text_id) == 549;
  EXPECT_TRUE(answer);
  t.scene().set_double_if_absent("startfight", 0);
  t.pass();
  EXPECT_TRUE(guard->is_destroyed());
  EXPECT_FALSE(t.scene().has("startfight"));
  Room later("5+", 0);
  later.story().set_double_if_absent("vesh", 3);
  later.pass();
  EXPECT_EQ(later.count_of(type_id::ObstacleBox), 0);
}

// Room 4's wrench hand-over: the scene's request leaves a pickup zone at the whole numbers of the
// place where he stands, and makes the upgrade level 2 even when it was not there.
TEST(TownRooms, Room4sWrenchRequestLeavesAZoneWhereHeStands) {
  Room t("4+");
  t.mother->set_position(600.75, 300.5);
  t.scene().set_double_if_absent("galvawrench", 0);
  t.pass();
  EXPECT_FALSE(t.scene().has("galvawrench"));
  ASSERT_EQ(t.count_of(type_id::TriggerZone), 1);
  FrameObject& zone = *t.all(type_id::TriggerZone)[0];
  EXPECT_EQ(zone.exact_x, 600);
  EXPECT_EQ(zone.exact_y, 300);
  EXPECT_EQ(t.value(zone, alt::TriggerZone::automatic), 1);
  EXPECT_EQ(t.text(zone, alt::TriggerZone::record), "4,2,3587");
  EXPECT_EQ(t.story().get_number("wrenchplus"), 2);
}

// Outside the town visits (story values 4 to 6) room 4's actor 4 leaves, and with it the zone
// that stands on its spot (paired in list order); a zone elsewhere stays, whatever its row names.
TEST(TownRooms, Room4sActorLeavesOutsideTheVisitsWithTheZoneOnItsSpot) {
  for (const double vesh : {2.0, 5.0}) {
    SCOPED_TRACE(vesh);
    Room t("4+");
    t.story().set_double_if_absent("vesh", vesh);
    Sprite* actor = t.place(type_id::Demo, 800, 400);
    t.value(*actor, alt::Demo::id) = 4;
    Sprite* on_spot = t.place(type_id::TriggerZone, 800, 400);
    t.text(*on_spot, alt::TriggerZone::record) = "5,914,-160,-272,Scientist,9,2";
    Sprite* elsewhere = t.place(type_id::TriggerZone, 900, 400);
    t.text(*elsewhere, alt::TriggerZone::record) = "5,915,-160,-272,Scientist,4,2";
    t.pass();
    const bool visit = vesh == 5;
    EXPECT_EQ(t.value(*actor, alt::Demo::destroy), visit ? 0 : 1);
    EXPECT_EQ(on_spot->is_destroyed(), !visit);
    EXPECT_FALSE(elsewhere->is_destroyed());
  }
}

// Room 25's fight counts only while no wave enemy is left: goo at 50 (once, on to 55), the passage
// open at 95 (the counter then 200). A burst carrier still falling holds it.
TEST(VeshFight, Room25CountsWithoutWaveEnemiesDropsGooAndOpensThePassage) {
  Room t("25+");
  t.story().set_double_if_absent("veshfight1", 1);
  Sprite* gate = t.place(type_id::Gadget, 1000, 400);
  t.value(*gate, alt::Gadget::kind) = -2;
  Sprite* wall = t.place(type_id::ObstacleBox, 1000, 400);
  t.value(*wall, alt::ObstacleBox::wall_id) = -2;
  Sprite* carrier = t.place(type_id::Effects, 0, 0);
  t.value(*carrier, alt::Effects::type) = effect_kind::hatching_spawner;
  t.pass(30, true);
  EXPECT_EQ(t.story().get_number("veshfight1"), 1) << "a wave enemy is left";
  t.pass(48);
  EXPECT_EQ(t.story().get_number("veshfight1"), 49);
  t.pass(1, true);
  EXPECT_EQ(t.story().get_number("veshfight1"), 55) << "the goo window fired and was passed";
  int carriers = 0;
  for (FrameObject* e : t.all(type_id::Effects)) {
    carriers += !e->is_destroyed() && t.value(*e, alt::Effects::type) == effect_kind::hatching_spawner;
  }
  EXPECT_EQ(carriers, 2) << "two bursts";
  EXPECT_FALSE(gate->is_destroyed());
  t.pass(39);
  EXPECT_EQ(t.story().get_number("veshfight1"), 94);
  t.pass();
  EXPECT_EQ(t.story().get_number("veshfight1"), 200);
  EXPECT_TRUE(gate->is_destroyed());
  EXPECT_TRUE(wall->is_destroyed());
  t.pass(10);
  EXPECT_EQ(t.story().get_number("veshfight1"), 200) << "over for good";
}

// Room 27 continues at 200 once he is above y 578: three gates close (the floor gate slides to
// 1472); goo at 250 and 290; a menu or a wave enemy holds the counter; at 340 the gates open and
// the fight ends at 400.
TEST(VeshFight, Room27ClosesTheRoomAboveY578AndOpensItAt340) {
  Room t("27+");
  t.story().set_double_if_absent("veshfight1", 200);
  t.mother->set_position(600, 600);
  t.pass(5);
  EXPECT_EQ(t.story().get_number("veshfight1"), 200) << "below 578";
  t.mother->set_position(600, 500);
  t.pass();
  EXPECT_EQ(t.story().get_number("veshfight1"), 202) << "closed, then the first tick counts in the same pass";
  EXPECT_EQ(t.count_of(type_id::Gadget), 3);
  EXPECT_EQ(t.count_of(type_id::ObstacleBox), 3);
  t.pass(60);
  Sprite* floor_gate = nullptr;
  for (FrameObject* g : t.all(type_id::Gadget)) {
    if (t.value(*g, alt::Gadget::value7) != 0) floor_gate = static_cast<Sprite*>(g);
  }
  ASSERT_NE(floor_gate, nullptr);
  EXPECT_NEAR(floor_gate->exact_x, 1472, 1);
  t.global(global_value::pause_menu_code) = 3;
  const double before = t.story().get_number("veshfight1");
  t.pass(10);
  EXPECT_EQ(t.story().get_number("veshfight1"), before) << "paused";
  t.global(global_value::pause_menu_code) = pause_page::none;
  t.pass(300);
  EXPECT_EQ(t.story().get_number("veshfight1"), 400);
  EXPECT_EQ(t.count_of(type_id::Gadget), 0);
  EXPECT_EQ(t.count_of(type_id::ObstacleBox), 0);
}

// Room 27's toppling row: "white" sets the farthest standing shell moving with its wall box; a
// shooter running into a shell from its left knocks it, and the knock topples the farthest
// standing one; the protagonist stays left of the first moving shell.
TEST(VeshFight, Room27TopplingRowKnocksTheFarthestStandingShell) {
  Room t("27+");
  t.story().set_double_if_absent("vesh", 22);
  auto shell = [&](double x, double id) {
    Sprite* s = t.place(type_id::IsleShooterBody, x, 500);
    t.value(*s, alt::IsleShooterBody::npc_id) = id;
    Sprite* n = t.place(type_id::NPC, x, 500);
    t.value(*n, alt::NPC::type) = npc_kind::shooter;
    t.value(*n, alt::NPC::id) = id;
    return s;
  };
  Sprite* near = shell(1000, 1);
  Sprite* middle = shell(2000, 2);
  Sprite* far = shell(3000, 3);
  t.mother->set_position(3500, 500);
  t.scene().set_double_if_absent("white", 0);
  t.pass();
  EXPECT_FALSE(t.scene().has("white"));
  EXPECT_EQ(t.value(*far, alt::IsleShooterBody::wreck_speed), -1.5);
  EXPECT_EQ(t.value(*middle, alt::IsleShooterBody::wreck_speed), 0);
  t.pass();
  EXPECT_EQ(t.mother->exact_x, 3000 - 24) << "kept left of the moving shell";
  t.scene().set_double_if_absent("knock", 0);
  t.pass();
  EXPECT_EQ(t.value(*far, alt::IsleShooterBody::wreck_speed), -5);
  EXPECT_EQ(t.value(*middle, alt::IsleShooterBody::wreck_speed), -5) << "the farthest standing one";
  EXPECT_EQ(t.value(*near, alt::IsleShooterBody::wreck_speed), 0);
}

}  // namespace
