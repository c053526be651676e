#include <gtest/gtest.h>

#include "game/areas/area05/area05_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/wall_boxes.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "tools/content/scene_file_writer.h"

namespace watchman_rooms_test {

using area05_test::Room;
using area05_test::Tower;

using level_test::wall_over;
using level_test::WallBox;

// The pictures hang as the game's content has them.
TEST(WatchmanArena, CrossingIntoTheArenaStartsTheFirstFightOnceAndItsWinOpensIt) {
  Room r("2+", {.centred_pictures = true});
  r.walk_to(2400);
  r.events();
  EXPECT_FALSE(watchman_duel_on(r.f)) << "not armed";
  r.story().set_double_if_absent("setoff_watchman", 1);
  r.events(3);
  EXPECT_EQ(r.story().get_number("watchman2"), 1);
  EXPECT_EQ(r.story().get_number("watchman_battle"), 1);
  EXPECT_TRUE(watchman_duel_on(r.f));
  EXPECT_EQ(r.all(type_id::N_Silver).size(), 1u);
  EXPECT_EQ(r.walls(), 4);
  // Each wall from its top-left corner, as the arena gives it: the doorway above its left side,
  // the door at the floor on its right, the hole in its ceiling and the one in its floor.
  for (const WallBox& w : {WallBox{2112, 256, 64, 64}, WallBox{3200, 384, 64, 128}, WallBox{3072, 128, 128, 64},
                           WallBox{2240, 512, 64, 64}}) {
    EXPECT_TRUE(wall_over(r, w));
  }
  EXPECT_EQ(r.blocks(), 6);
  EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::left), 2688);
  r.story().set_double("watchman2", 2);
  r.events();
  EXPECT_EQ(r.story().get_number("watchman2"), 3);
  EXPECT_EQ(r.walls(), 0);
  EXPECT_EQ(r.blocks(), 0);
}

TEST(WatchmanArena, OnlyArenaNumberedRoomsAndOnlyInsideTheTriggerStart) {
  struct Case {
    const char* room;
    double x;
    bool starts;
  };
  for (const Case& c : {Case{"6+", 2400, true}, Case{"02+", 2400, true}, Case{"3+", 2400, false},
                        Case{"2+", 3129, false}, Case{"2+", 1921, true}}) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.x));
    Room r(c.room);
    r.story().set_double_if_absent("setoff_watchman", 1);
    r.walk_to(c.x);
    r.events();
    EXPECT_EQ(watchman_duel_on(r.f), c.starts);
  }
  // Armed while the protagonist is still left of the arena: counted as done, nothing to open.
  Room r("2+");
  r.story().set_double_if_absent("setoff_watchman", 1);
  r.walk_to(1900);
  r.events();
  EXPECT_EQ(r.story().get_number("watchman2"), 3);
  EXPECT_FALSE(watchman_duel_on(r.f));
}

TEST(SecondWatchmanRoom, TheBossRushWinSendsTheGameBackToTheRush) {
  for (const bool rush : {false, true}) {
    SCOPED_TRACE(rush);
    Room r("19+", {.centred_pictures = true});
    if (rush) r.story().set_double_if_absent("bossrush", 3);
    const std::string request = r.text(*r.location, alt::LocationObject::room_change_request);
    r.walk_to(2600);
    r.events(2);
    EXPECT_EQ(r.story().get_number("watchman3"), 1);
    EXPECT_EQ(r.story().get_number("watchman_battle"), 2);
    EXPECT_TRUE(watchman_duel_on(r.f));
    EXPECT_TRUE(wall_over(r, {3200, 384, 64, 128})) << "the door on the arena's right, closed from the floor up";
    r.story().set_double("watchman3", 2);
    r.events();
    EXPECT_EQ(r.story().get_number("watchman3"), 3);
    EXPECT_EQ(r.walls(), 0);
    if (rush) {
      EXPECT_FALSE(watchman_duel_on(r.f));
    }
    EXPECT_EQ(r.text(*r.location, alt::LocationObject::room_change_request), rush ? "1,house,50+,1,1,1" : request);
    EXPECT_EQ(r.story().get_number("bossrush"), rush ? 4 : 0);
    EXPECT_EQ(r.blocks(), rush ? 2 : 0);  // the rush leaves the blocks
  }
}

TEST(TowerRooms, TheNightFlagIsClearedUntilTheBlackTowersSecondSceneAndNeverMade) {
  Room r("7+");
  r.story().remove("night");
  r.events();
  EXPECT_FALSE(r.story().has("night")) << "a replace leaves an absent key absent";
  r.story().set_double_if_absent("night", 1);
  r.events();
  EXPECT_EQ(r.story().get_number("night"), 0);
  r.story().set_double("night", 1);
  r.story().set_double_if_absent("blacktower2", 1);
  r.events();
  EXPECT_EQ(r.story().get_number("night"), 1);
}

}  // namespace

namespace watchman_rooms_test {

TEST(ElevatorGuardRoom, TheSceneStartsTheThirdFightWithABoxWhereTheWatchmanStands) {
  Room r("18+");
  r.walk_to(900);
  r.silver_at(448, 152);
  r.scene().set_double_if_absent("silverstart", 1);
  r.events();
  EXPECT_FALSE(watchman_duel_on(r.f)) << "waits for its actor";
  Sprite* actor = r.place(type_id::Demo, 448, 152);
  r.value(*actor, alt::Demo::id) = 24;
  r.commit();
  r.events();
  EXPECT_TRUE(watchman_duel_on(r.f));
  EXPECT_EQ(r.story().get_number("watchman_battle"), 0) << "replaced only when present";
  ASSERT_EQ(r.all(type_id::NPC).size(), 1u);
  EXPECT_EQ(r.value(*r.all(type_id::NPC).front(), alt::NPC::type), tower::watchman_box);
  EXPECT_EQ(r.all(type_id::NPC).front()->exact_x, 448);
}

// Both guards stopping in one pass take the count past 2: the march ends all the same.
TEST(ElevatorGuardRoom, TheMarchEndsWhenTheCountPassesTwo) {
  Room r("18+");
  r.walk_to(900);
  for (const double id : {22.0, 23.0}) {
    Sprite* guard = r.place(type_id::Demo, 300 + id, 152);
    r.value(*guard, alt::Demo::id) = id;
    r.value(*guard, alt::Demo::stopped) = 1;
  }
  r.commit();
  r.scene().set_double_if_absent("boogey", 1);
  r.events();
  EXPECT_FALSE(r.scene().has("boogey"));
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move3), 448);
}

}  // namespace

namespace watchman_rooms_test {

// The third fight's end leaves only the count: the march's clock is made, so guards that never
// stop still end the march after 100 ticks.
TEST(ElevatorGuardRoom, TheMarchTimesOutWhenTheGuardsNeverStop) {
  Room r("18+");
  r.walk_to(900);
  for (const double id : {22.0, 23.0}) r.value(*r.place(type_id::Demo, 300 + id, 152), alt::Demo::id) = id;
  r.commit();
  r.scene().set_double_if_absent("boogey", 0);
  r.events(99);
  EXPECT_TRUE(r.scene().has("boogey"));
  r.events(2);
  EXPECT_FALSE(r.scene().has("boogey"));
  EXPECT_FALSE(r.scene().has("makesuretomove"));
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move1), special_state::walk_to_place);
}

// The elevator ride's placeholder scene, through the engine: it sends the watchman's dash first,
// then the cue that starts the third fight.
TEST(ElevatorGuardRoom, TheRidesSceneSendsTheDashThenStartsTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene ride = cutscene_test::placeholder_named("silver_elevator");
  ASSERT_EQ(ride.name, "silver_elevator");
  cutscene_test::start(level, placeholder_scene_file(ride), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  EXPECT_TRUE(level.scene().has("silfver"));
  EXPECT_FALSE(level.scene().has("silverstart"));
  cutscene_test::run(level, 30);
  EXPECT_TRUE(level.scene().has("silverstart"));
  cutscene_test::run(level, 31);
  EXPECT_FALSE(cutscene_test::running(level));
}

}  // namespace
