#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/move_rounds_test_support.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace brawler_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Into a demo room by a door's request, with the placeholder of the scene the room loads as it
// starts, and the demo's lines as the game reads them at the level's start (the storm's first line
// is a timed one, which its scene runs on past); the room's name as the location shows it.
std::string enter_with_scene(LevelFixture& level, const char* scene, const char* request) {
  EXPECT_TRUE(write_demo_dialogue("."));
  level.step();
  EXPECT_TRUE(write_placeholder_scene(".", scene));
  area_test::enter_demo_room(level, request, 60);
  return level.text(level.first(type_id::LocationObject), alt::LocationObject::room);
}

TEST(BrawlerDemoRoom, TheArenasSceneWritesItsCue) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene arena = cutscene_test::placeholder_named("darkbattle");
  cutscene_test::start(level, placeholder_scene_file(arena), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  EXPECT_TRUE(level.scene().has("trigger_black"));
}

// Through the lifts room's door into the shaft, then right until the arrival; the arena's scene,
// loaded as the room starts, plays from the arrival and its cue starts the fight, with the room's
// actor as the ally; the running fight's passes allocate nothing.
TEST(BrawlerDemoRoom, WalkingInRecordsTheArrivalAndTheScenesCueStartsTheFight) {
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  EXPECT_EQ(enter_with_scene(level, "darkbattle", "17,house,18+,1,1"), "18+");
  for (int i = 0; i < 300 && !level.story().has("-mad_black"); ++i) level.step(control_bit::right);
  ASSERT_TRUE(level.story().has("-mad_black")) << "stopped at x " << level.first(type_id::Mother).exact_x;
  EXPECT_FALSE(brawler_boss_on(level.f)) << "the fight waits for the scene's cue";
  for (int i = 0; i < 200 && !brawler_boss_on(level.f); ++i) level.step();
  ASSERT_TRUE(brawler_boss_on(level.f)) << "the scene's cue never came";
  EXPECT_FALSE(level.scene().has("trigger_black"));
  level.step();
  EXPECT_TRUE(level.scene().has("me-start"));
  level.run(120);
  int bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1);
  int allies = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    allies += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::bomb_ally;
  }
  EXPECT_EQ(allies, 1) << "the room's actor 1 became the ally";
  if (!level_test::HeapCount::available()) return;
  // The arrival's record, the scene's actors and the fight's first spawns of each kind are made
  // once: they are settled first.
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
  // Each of his moves, made to start: its passes allocate nothing either.
  area09_test::expect_each_move_allocates_nothing(level, heap, pass, {1, 3, 4, 5, 6}, 150, [&](double move) {
    Hashtable& scene = level.scene();
    for (const char* key : {"me-move2", "me-move3", "me-move4", "me-move5", "me-move6", "me-floorx"}) scene.set_double(key, 0);
    scene.set_double("me-behave1", 3);
    scene.set_double("me-move1", move);
    level.run(2);
  });
  EXPECT_TRUE(brawler_boss_on(level.f)) << "the fight still runs";
  bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1) << "he is still in the fight";
}

// Through the shaft's door 19 into the storm, then left past x 3840: the storm's scene starts the
// second fight (storey 3 in his keys), on the storm's one floor: the floor that the beast beyond
// the west wall stands on afterwards, its ground line y 576. He stands there, level with the
// protagonist, instead of falling out of the room; and the room's grab zone waits for him, which
// during his knock-down takes his height, the protagonist's on the same floor, so that Down beside
// him can plant a seed.
TEST(BrawlerDemoRoom, TheStormsSecondFightStandsOnTheBeastsFloorWithAGrabZoneLevelWithTheProtagonist) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_EQ(enter_with_scene(level, "darkbattle2", "19,house,19+,1,1"), "19+");
  for (int i = 0; i < 400 && !brawler_boss_on(level.f); ++i) level.step(control_bit::left);
  ASSERT_TRUE(brawler_boss_on(level.f)) << "stopped at x " << level.first(type_id::Mother).exact_x;
  level.run(240);
  FrameObject* boss = nullptr;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss) boss = n;
  }
  ASSERT_NE(boss, nullptr);
  const FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(level.scene().get_number("me-floor"), 3);
  constexpr double kBeastGround = 576, kNearTheGround = 64;
  EXPECT_LT(std::abs(mother.exact_y - kBeastGround), kNearTheGround) << "the protagonist stands on the beast's floor";
  EXPECT_EQ(boss->exact_y, mother.exact_y) << "he stands on the protagonist's floor";
  int grab_zones = 0;
  for (FrameObject* z : level.all(type_id::TriggerZone)) {
    grab_zones += !z->is_destroyed() && level.value(*z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot;
  }
  EXPECT_EQ(grab_zones, 1);
}

// The brawler stands in the shaft and in the storm only until his fight there has been had: the
// shaft entered again once its arrival has recorded his fight has no brawler in it, nor has the
// storm once the way west past his fallen body (through the arena's opened west wall, the statue's
// side) has been walked; before either he stands where his fight starts.
TEST(BrawlerDemoRoom, TheBrawlerStandsInTheShaftAndTheStormOnlyUntilHisFightThere) {
  const auto brawlers = [](LevelFixture& level) {
    int n = 0;
    for (FrameObject* b : level.all(type_id::N_Black2)) n += !b->is_destroyed();
    return n;
  };
  const struct {
    const char* request;
    const char* flag;  // set before the room is entered; none for a first visit
    int standing;
  } cases[] = {{"17,house,18+,1,0", nullptr, 1},
               {"17,house,18+,1,0", "-mad_black", 0},
               {"19,house,19+,1,0", nullptr, 1},
               {"19,house,19+,1,0", "-storm_black_fallen", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + (c.flag != nullptr ? std::string(" with ") + c.flag : ""));
    LevelFixture level(LevelStart::game);
    if (c.flag != nullptr) level.story().set_double_if_absent(c.flag, 1);
    area_test::enter_demo_room(level, c.request, 60);
    EXPECT_EQ(brawlers(level), c.standing);
  }
  // After the storm's fights (its closing scene begun), the walk west from the lift's door passes
  // the statue's side of the west wall, which records his fall.
  LevelFixture level(LevelStart::game);
  level.story().set_double_if_absent("mad_black3", 5);
  area_test::enter_demo_room(level, "19,house,19+,1,0", 60);
  constexpr double kStatueX = 2420;
  for (int i = 0; i < 1200 && level.first(type_id::Mother).exact_x > kStatueX; ++i) level.step(control_bit::left);
  ASSERT_LE(level.first(type_id::Mother).exact_x, kStatueX);
  EXPECT_TRUE(level.story().has("-storm_black_fallen"));
}

}  // namespace
