#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area10/area10_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "tools/content/scene_file_writer.h"

namespace final_battle_room_test {

using area10_test::FinaleStage;

constexpr double kAbsent = -1;

void room_pass(FinaleStage& s) { s.call(run_section10_descent_room_events); s.commit(); }

// The battle's progress at a room start: the first entry sets up the stage; a later start resumes
// (also one that finds the battle resumed already); a battle at its last phase skips to it, with
// or without the skip's flag; the skip's flag wins over a resume.
TEST(FinalBattleRoom, EachEntryMovesTheBattleOnAndSwitchesTheFightOn) {
  struct Case {
    double battle;
    bool skip;
    double after;
    int backdrops;
  };
  for (const Case& c : {Case{kAbsent, false, 1, 2}, Case{1, false, 2, 0}, Case{2, false, 2, 0}, Case{3, false, 3, 0},
                        Case{1, true, 3, 0}}) {
    FinaleStage s(false);
    s.global(global_value::level_started) = 0;
    if (c.battle != kAbsent) s.story().set_double_if_absent("final_battle", c.battle);
    if (c.skip) s.story().set_double_if_absent("skiptophase3", 1);
    room_pass(s);
    EXPECT_EQ(s.story().get_number("final_battle"), c.after) << c.battle;
    EXPECT_TRUE(s.flag(level_flag::final_boss)) << c.battle;
    EXPECT_TRUE(s.story().has("skiptophase3") == (c.after == 3)) << c.battle;
    EXPECT_EQ(s.standing(type_id::NightmareBackdrop), c.backdrops) << c.battle;
  }
}

// The first entry's stage: the fuel tubes on either side of the centre, the floor pieces' walls.
TEST(FinalBattleRoom, TheFirstEntryStandsTheTubesAndWallsTheFloorPieces) {
  FinaleStage s(false);
  s.global(global_value::level_started) = 0;
  Sprite* piece = s.gadget(gadget_kind::rocket, 900, 1300);
  s.call(run_section10_descent_room_events);  // read the creations before they are committed
  std::vector<std::pair<double, double>> tubes;
  for (Sprite* e : s.created(type_id::Effects)) {
    if (value(*e, alt::Effects::type) == effect_kind::fuel_tube) tubes.emplace_back(e->exact_x, value(*e, alt::Effects::variable2));
  }
  EXPECT_EQ(tubes, (std::vector<std::pair<double, double>>{{1540, -1}, {1020, 1}}));
  EXPECT_EQ(value(*piece, alt::Gadget::value14), 96);
  ASSERT_EQ(s.created(type_id::ObstacleBox).size(), 1u);
  EXPECT_EQ(s.created(type_id::ObstacleBox)[0]->exact_x, 900);
  EXPECT_EQ(s.story().get_number("-harrikhome"), 100);
}

// The companions' scores: tallied once from the choices the story left.
TEST(FinalBattleRoom, CompanionScoresAreTalliedOnce) {
  struct Case {
    std::vector<std::pair<const char*, double>> choices;
    double pimbrel, yeska;
    bool extra;
  };
  const Case cases[] = {
      {{}, 1, 5, false},
      {{{"forest_tower_choices", 1}, {"accept_pimbrel", 1.9}, {"transcend_pimbrel", -0.5}, {"accept_pimbrel2", 1},
        {"accept_pimbrel3", 1}, {"lunchroom_pimbrel", 1}},
       9, 5, false},
      {{{"caught_yeska", 2}, {"vesh_yeska_choices", 3}, {"vesh_yeska_impress", 0}}, 1, 7, true},
      {{{"who_told_veldrane", 1.5}}, 1, 3.5, false},
      {{{"who_told_veldrane", -3}, {"caught_yeska", 1}, {"vesh_yeska_choices", 1}, {"vesh_yeska_impress", 2}}, 1, 3, false},
  };
  for (const Case& c : cases) {
    FinaleStage s(false);
    s.global(global_value::level_started) = 0;
    for (const auto& [k, v] : c.choices) s.story().set_double_if_absent(k, v);
    room_pass(s);
    s.story().set_double_if_absent("accept_pimbrel", 1);  // a later choice changes nothing
    s.story().set_double("accept_pimbrel", 1);
    room_pass(s);
    EXPECT_EQ(s.story().get_number("pimbrel_score"), c.pimbrel) << c.choices.size();
    EXPECT_DOUBLE_EQ(s.story().get_number("yeska_score"), c.yeska) << c.choices.size();
    EXPECT_EQ(s.story().has("yeska_extrapoint"), c.extra) << c.choices.size();
  }
}

// In the boss rush the battle's last scene hands back to the hub: both fights off, one boss more.
TEST(FinalBattleRoom, TheBossRushEndsTheBattleAtItsLastScene) {
  for (bool rush : {false, true}) {
    FinaleStage s(true);
    s.set_flag(level_flag::final_rider, true);
    s.story().set_double_if_absent("final_battle", 3);
    s.story().set_double_if_absent("skiptophase3", 1);
    if (rush) s.story().set_double_if_absent("bossrush", 2);
    s.scene().set_double_if_absent("birdrush", 1);
    s.set_key("cutscene", 1150);
    s.value(*s.mother, alt::Mother::cutscene) = 1;
    room_pass(s);
    EXPECT_EQ(s.flag(level_flag::final_boss), !rush);
    EXPECT_EQ(s.flag(level_flag::final_rider), !rush);
    EXPECT_EQ(s.story().get_number("bossrush"), rush ? 3 : 0);
    EXPECT_EQ(s.text(*s.location, alt::LocationObject::room_change_request) == "1,house,50+,1,1,1", rush);
  }
}

// The floor pieces of the descent follow the nearest worm part up to their depth, and ease home
// without one; a piece with no reach counts the part as out of reach.
TEST(FinalBattleRoom, FloorPiecesFollowTheNearestWormPart) {
  struct Case {
    double reach, worm_y;
    bool worm;
    double closeness;
  };
  for (const Case& c : {Case{96, 1000, true, 0}, Case{-64, 1000, true, 1}, Case{96, 1000, false, -1}}) {
    FinaleStage s(false);
    s.text(*s.location, alt::LocationObject::room) = "5+";
    Sprite* g = s.gadget(gadget_kind::rocket, 500, 1000);
    s.value(*g, alt::Gadget::value14) = c.reach;
    if (c.worm) s.npc(npc_kind::enemy_controller, 500, c.worm_y);
    s.call(run_section10_descent_room_events);
    EXPECT_EQ(s.value(*g, alt::Gadget::value18), 1000);
    if (c.closeness >= 0) {
      EXPECT_EQ(s.value(*g, alt::Gadget::value11), c.closeness) << c.reach;
    }
    EXPECT_TRUE(std::isfinite(g->exact_y));
    EXPECT_LE(g->exact_y, 1000);
  }
}

// The battle's placeholder openings hand the fight over through the engine.
TEST(FinalBattleRoom, TheOpeningSceneHandsTheFightOver) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene opening = cutscene_test::placeholder_named("nightmare0");
  ASSERT_EQ(opening.name, "nightmare0");
  cutscene_test::start(level, placeholder_scene_file(opening), cutscene_test::scene_name());
  cutscene_test::run(level, 60);
  EXPECT_TRUE(level.scene().has("gofight"));
}

}  // namespace

namespace final_battle_room_test {

// The demo's final battle room, loaded from the level file the content tool writes, as the
// island's door requests it: the first entry starts the battle and the boss is built, and the
// room holds the protagonist (its camera reaches the lower screens where the door stands), so no
// room exit reloads it and resumes the battle at once.
TEST(FinalBattleDemoRoom, TheFirstEntryStartsTheBattle) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "10,descent,10+,1,0", 180);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "10+");
  EXPECT_EQ(level.scene().get_number("sh_finale"), 1);
  EXPECT_EQ(level.story().get_number("final_battle"), 1);
  EXPECT_TRUE(level.flag(level_flag::final_boss));
  EXPECT_EQ(level.all(type_id::BossPart).size(), 36u);
  EXPECT_EQ(level.scene().get_number("wanim"), 9);
  EXPECT_FALSE(level.scene().has("exit_dir"));
}

}  // namespace

namespace final_battle_room_test {

int standing_parts(level_test::LevelFixture& level) {
  int n = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) n += p->is_destroyed() ? 0 : 1;
  return n;
}

// An entry after the battle began (its first entry left "final_battle" 1 and a checkpoint, and
// the fight's keys stand in the scene) resumes it: the later opening (state 10), not the first
// one, and one worm, built anew for this entry.
TEST(FinalBattleDemoRoom, AnEntryAfterTheBattleBeganResumesIt) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "10,descent,10+,1,0", 180);
  ASSERT_EQ(level.story().get_number("final_battle"), 1);
  ASSERT_TRUE(level.scene().has("wstart"));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "10,descent,10+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(180);
  EXPECT_EQ(level.story().get_number("final_battle"), 2);
  EXPECT_TRUE(level.flag(level_flag::final_boss));
  EXPECT_EQ(level.scene().get_number("wanim"), 10);
  EXPECT_EQ(standing_parts(level), 36);
  int receivers = 0;
  for (FrameObject* n : level.all(type_id::NPC)) receivers += is_final_boss_receiver(*n) ? 1 : 0;
  EXPECT_EQ(receivers, 1);
}

}  // namespace

namespace final_battle_room_test {

// A settled pass of the fight with the boss idling (its attack cycle held) allocates nothing.
TEST(FinalBattleDemoRoom, ASettledPassWithTheBossIdlingAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "10,descent,10+,1,0", 180);
  ASSERT_TRUE(level.flag(level_flag::final_boss));
  Hashtable& scene = level.scene();
  scene.set_double_if_absent("wb", 5);
  scene.set_double("wb", 5);  // any stage but 0 and 1 holds the attack cycle
  scene.set_double("wanim", 0);
  level.run(60);
  ASSERT_EQ(scene.get_number("wanim"), 0);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
  EXPECT_TRUE(level.flag(level_flag::final_boss)) << "the fight still runs";
  EXPECT_EQ(scene.get_number("wanim"), 0) << "the boss still idles";
}

}  // namespace

namespace final_battle_room_test {

// The descent's rooms by their key at a room start: the "Omega" marks of rooms 1+, 4+, 7+ (turned)
// and 8+, the first arrival's checkpoint in 1+ (once per game), the battle room's own events in
// 10+ only; the station's rooms 1+ and 6+ ask for the doors' walk until their door is recorded.
TEST(FinaleRooms, EachRoomRunsItsOwnEventsByItsKey) {
  struct Case {
    const char* area;
    const char* room;
    bool reached_before;
    int marks;
    double angle;
    bool checkpoint, battle, doors;
  };
  const Case cases[] = {
      {"descent", "1+", false, 1, 0, true, false, false},  {"descent", "1+", true, 1, 0, false, false, false},
      {"descent", "4+", false, 1, 0, false, false, false}, {"descent", "7+", false, 1, 180, false, false, false},
      {"descent", "8+", false, 1, 0, false, false, false}, {"descent", "9+", false, 0, 0, false, false, false},
      {"descent", "10+", false, 0, 0, true, true, false},  {"midway", "1+", false, 0, 0, false, false, true},
      {"midway", "6+", false, 0, 0, false, false, true},   {"midway", "2+", false, 0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    FinaleStage s(false);
    s.text(*s.location, alt::LocationObject::area) = c.area;
    s.text(*s.location, alt::LocationObject::room) = c.room;
    s.global(global_value::level_started) = 0;
    s.global(global_value::save_slot) = 1;
    if (c.reached_before) s.story().set_double_if_absent("reach_descent", 0);
    const bool station = std::string(c.area) == "midway";
    s.call(station ? run_section10_station_room_events : run_section10_descent_room_events);
    s.commit();
    int marks = 0;
    for (FrameObject* p : s.all(type_id::BossPart)) {
      if (!sprite_of(*p).animation_is("Omega")) continue;
      ++marks;
      EXPECT_EQ(p->get_angle(), c.angle) << c.room;
    }
    const std::string at = std::string(c.area) + " " + c.room;
    EXPECT_EQ(marks, c.marks) << at;
    EXPECT_EQ(try_again_slot(s.f) == -1, c.checkpoint) << at;
    EXPECT_EQ(s.story().has("final_battle"), c.battle) << at;
    EXPECT_EQ(s.scene().has("pimbreldoors1"), c.doors) << at;
    if (!station && !c.checkpoint) {  // the save and the battle room's tallies use the counter after it
      EXPECT_EQ(s.global(global_value::scratch_counter), c.room[0] - '0') << at;
      EXPECT_EQ(global_cell_value(s.f, global_cell::scratch_list).as_string(), std::string("descent_") + c.room + "_fight");
    }
  }
}

}  // namespace

namespace final_battle_room_test {

// A fight played from the first entry, whose opening hands it over at once, reaches the collapse,
// which starts the end-battle scene as cutscene 2 (the rider's fight): the entry loads it beside
// the opening, so that the scene is there to start.
TEST(FinalBattleDemoRoom, TheFirstEntryLoadsTheCollapsesSceneBesideTheOpening) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "10,descent,10+,1,0", 180);
  ASSERT_EQ(level.story().get_number("final_battle"), 1);
  const Array* table = level.f.first_data<Array>(type_id::CutsceneTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size_z(), 2) << "the opening and the collapse's scene";
}

// The collapse's scene is the companion's variant when her score is full, and her score is
// reckoned from the story as the first entry sets the battle up: a story that holds nothing
// against her enters with the variant, one that never caught up with her without it.
TEST(FinalBattleDemoRoom, TheFirstEntryChoosesTheCollapsesSceneByTheCompanionsScore) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> story;
    double score;
    const char* loaded;
    const char* not_loaded;
  };
  const Case cases[] = {
      {"caught up with, every choice made", {{"caught_yeska", 2}, {"vesh_yeska_choices", 3}}, 7, "endbattle1_alt", nullptr},
      {"never caught up with, no choice", {}, 5, "endbattle1", "endbattle1_alt"},
  };
  for (const Case& c : cases) {
    level_test::LevelFixture level(level_test::LevelStart::game);
    level.step();
    for (const auto& [key, v] : c.story) level.story().set_double_if_absent(key, v);
    area_test::enter_demo_room(level, "10,descent,10+,1,0", 30);
    EXPECT_EQ(level.story().get_number("yeska_score"), c.score) << c.what;
    EXPECT_NE(level.log().find(std::string(c.loaded)), std::string::npos) << c.what << "\n" << level.log();
    if (c.not_loaded != nullptr) { EXPECT_EQ(level.log().find(c.not_loaded), std::string::npos) << c.what; }
  }
}

}  // namespace
