// The demo's town room "vesh" 5+, loaded from the level file the content tool writes, as door 14
// of the island room requests it: its soldiers and shield soldiers fight the protagonist, who
// stays on the floor through their knock-backs; the kill quota's flag triggers start the town
// fight. And the town fight's placeholder scene, run through the engine.

#include <gtest/gtest.h>

#include "game/areas/area03/area03.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace town_demo_room_test {

constexpr double kTownFloorTop = 560;  // the top of the room's floor piece, centred on its record
// Door 14, where the protagonist comes in from the island, and the middles of the two flag
// triggers of the kill quota (the count, then the counter) on the way from it into the town.
constexpr double kTownDoorX = 200, kQuotaTriggerX = 248, kQuotaShownTriggerX = 280;

// The pictures hung by their middle, as the content's are: the room's pieces lie where the game
// lays them.
level_test::FixtureOptions as_in_the_game() {
  level_test::FixtureOptions options;
  options.centred_pictures = true;
  return options;
}

// The protagonist put down among the soldiers, on the floor, facing them.
void stand_among_soldiers(level_test::LevelFixture& level, double x) {
  FrameObject& m = level.first(type_id::Mother);
  level.value(m, alt::Mother::x) = x;
  level.value(m, alt::Mother::y) = kTownFloorTop;
  m.set_position(x, kTownFloorTop);
}

// A walk from the door to where the first soldier meets him (about x 430), a step a pass.
void walk_in(level_test::LevelFixture& level) {
  double& health = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  for (double x = kTownDoorX; x <= 430; x += 8) {
    health = 100;
    stand_among_soldiers(level, x);
    level.run(1);
  }
}

// Out by door 14 and straight back in: the room loaded again as the door asks for it.
void come_back_in(level_test::LevelFixture& level) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "14,vesh,5+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(60);
}

TEST(TownDemoRoom, LoadsWithItsSoldiersAndShieldSoldiers) {
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 120);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "vesh");
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "5+");
  EXPECT_EQ(level.scene().get_number("sh_calvostra"), 1);
  EXPECT_EQ(level.all(type_id::N_Soldier).size(), 2u);
  EXPECT_EQ(level.all(type_id::N_Shielder).size(), 2u);
}

// Fighting the soldiers (their shots, grenades, waves and contact knock him back) never sinks the
// protagonist into the floor nor restarts the room.
TEST(TownDemoRoom, TheProtagonistStaysOnTheFloorThroughTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 120);
  stand_among_soldiers(level, 1150);
  FrameObject& m = level.first(type_id::Mother);
  double& health = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  double lowest = 0;
  for (int i = 0; i < 1200; ++i) {
    health = 100;  // he must not die of it
    level.run(1);
    lowest = std::max(lowest, m.exact_y);
    ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "5+") << "pass " << i;
  }
  EXPECT_LE(lowest, kTownFloorTop) << "never below the floor's top";
  EXPECT_EQ(level.value(m, alt::Mother::air) == air_state::grounded ? m.exact_y : kTownFloorTop, kTownFloorTop);
}

// The soldiers at work (shooting, throwing, stepping, slamming) allocate nothing once the town
// fight has settled. The walk over the two flag triggers comes first: it starts the fight, and the
// story keys the triggers leave are made once, not in a settled pass.
TEST(TownDemoRoom, ASettledPassWithSoldiersFightingAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 120);
  for (double x : {kQuotaTriggerX, kQuotaShownTriggerX}) {
    stand_among_soldiers(level, x);
    level.run(3);
  }
  ASSERT_EQ(level.story().get_number("murderrate2"), 1) << "the town fight has started";
  stand_among_soldiers(level, 1150);
  double& health = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  for (int i = 0; i < 600; ++i) {
    health = 100;
    level.run(1);
  }
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [&](int) {
    health = 100;
    return 0;
  });
  EXPECT_EQ(level.story().get_number("murderrate2"), 1) << "the town fight still runs";
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "5+");
  EXPECT_EQ(level.all(type_id::N_Soldier).size(), 2u);
}

}  // namespace

namespace town_demo_room_test {

// Walking past the door starts the kill quota (3); beating three of the four ends the town fight:
// its scenes load and the quota's keys go.
TEST(TownDemoRoom, BeatingThreeSoldiersEndsTheTownFight) {
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 60);
  for (double x : {kQuotaTriggerX, kQuotaShownTriggerX}) {  // walking over the two flag triggers
    stand_among_soldiers(level, x);
    level.run(3);
  }
  EXPECT_EQ(level.story().get_number("murderrate"), 3);
  EXPECT_EQ(level.story().get_number("murderrate2"), 1);
  stand_among_soldiers(level, 300);
  int beaten = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (beaten == 3) break;
    level.value(*n, alt::NPC::health) = 500;
    ++beaten;
  }
  level.run(5);
  EXPECT_FALSE(level.story().has("murderrate"));
  EXPECT_FALSE(level.story().has("murderrate2"));
  EXPECT_TRUE(level.story().has("soldier+900+640+vesh+5+")) << "the remembered soldier";
}

// The first soldier runs at whoever comes in by door 14 and meets him a few steps in (about x
// 430): a player walking in from the door has the kill quota running by then, so the first
// knockout counts. A look in, standing at the door, starts no quota that a way straight back out
// would carry off to the island.
TEST(TownDemoRoom, TheQuotaRunsBeforeTheFirstSoldierMeetsHimAndNotForALookIn) {
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 60);
  double& health = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  for (int pass = 0; pass < 90; ++pass) {
    health = 100;
    stand_among_soldiers(level, kTownDoorX);
    level.run(1);
  }
  EXPECT_FALSE(level.story().has("murderrate")) << "a look in at the door";
  walk_in(level);
  EXPECT_EQ(level.story().get_number("murderrate"), 3);
  EXPECT_EQ(level.story().get_number("murderrate2"), 1);
}

// Back into the town after its fight is won, its quota does not start again: the two soldiers
// left would never bring a counter of three to 0, and it would stay for good. Alike after a new
// game's walk (the flag triggers set the quota) and from start point 12's story (its opening
// scene set it, and the story marks the soldiers' fight as reached).
TEST(TownDemoRoom, AfterTheWinTheWayBackInStartsNoQuota) {
  struct Case {
    const char* from;
    bool scene_started_it;
  };
  for (const Case& c : {Case{"a new game's walk", false}, Case{"start point 12's opening scene", true}}) {
    SCOPED_TRACE(c.from);
    level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
    if (c.scene_started_it) {
      for (const char* key : {"fightsoldiers", "-fightsoldiers", "murderrate2"}) level.story().set_double(key, 1);
      level.story().set_double("postlab", 0);
      level.story().set_double("murderrate", 3);
    }
    area_test::enter_demo_room(level, "14,vesh,5+,1,0", 60);
    walk_in(level);
    ASSERT_EQ(level.story().get_number("murderrate"), 3);
    stand_among_soldiers(level, 300);
    int beaten = 0;
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (beaten++ == 3) break;
      level.value(*n, alt::NPC::health) = 500;
    }
    level.run(5);
    ASSERT_FALSE(level.story().has("murderrate")) << "the fight is won";

    come_back_in(level);
    ASSERT_EQ(level.all(type_id::N_Soldier).size() + level.all(type_id::N_Shielder).size(), 2u) << "two left";
    walk_in(level);
    EXPECT_FALSE(level.story().has("murderrate"));
    EXPECT_FALSE(level.story().has("murderrate2"));
  }
}

// A first step in, onto the count's trigger only, straight back out and in again: the count is
// kept and the counter still comes up on the walk in, so the fight can end.
TEST(TownDemoRoom, AStepInAndOutBeforeTheCounterShowsLeavesTheFightToStartOnTheWayBackIn) {
  level_test::LevelFixture level(level_test::LevelStart::game, as_in_the_game());
  area_test::enter_demo_room(level, "14,vesh,5+,1,0", 60);
  stand_among_soldiers(level, kQuotaTriggerX);
  level.run(3);
  ASSERT_EQ(level.story().get_number("murderrate"), 3);
  ASSERT_FALSE(level.story().has("murderrate2"));
  come_back_in(level);
  walk_in(level);
  EXPECT_EQ(level.story().get_number("murderrate"), 3);
  EXPECT_EQ(level.story().get_number("murderrate2"), 1);
}

// The fight's scene starts the kill quota and sends the guards off, through the engine. The quota
// is the town room's: three of its four soldiers (a quota of five once left the fight at 1 with
// every soldier beaten).
TEST(TownDemoRoom, TheFightsSceneStartsTheKillQuota) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene scene = cutscene_test::placeholder_named("veshfight");
  ASSERT_EQ(scene.name, "veshfight");
  cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
  for (int i = 0; i < 600 && !level.story().has("murderrate2"); ++i) cutscene_test::run(level);
  EXPECT_TRUE(level.scene().has("startfight"));
  EXPECT_EQ(level.story().get_number("murderrate"), 3);
  EXPECT_EQ(level.story().get_number("murderrate2"), 1);
}

}  // namespace
