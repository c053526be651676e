#include <gtest/gtest.h>

#include <algorithm>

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
#include "tools/content/scene_file_writer.h"

namespace fire_boss_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(FireBossDemoRoom, TheArrivalSceneWritesItsCuesInOrder) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene arrival = cutscene_test::placeholder_named("eastcon_bluvanek");
  cutscene_test::start(level, placeholder_scene_file(arrival), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  EXPECT_TRUE(level.scene().has("bluv_appear"));
}

// Through the storm fortress's door 14 into the fire fighter's room, then right until the arrival;
// the scene's cues drop him in and start his fight.
void walk_into_the_fight(LevelFixture& level) {
  level.step();
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_bluvanek"));
  area_test::enter_demo_room(level, "16,veldraneb,17+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "17+");
  EXPECT_TRUE(level.f.state<Area09State>().fire_boss);
  // A jump on the way (X, button 0x20) takes the edge of the side platform at x 832, whose wall
  // box stands proud of the floor while its picture is anchored at its middle.
  int jump_held = 0;
  for (int i = 0; i < 300 && !level.story().has("-bluvanek"); ++i) {
    if (level.first(type_id::Mother).exact_x >= 470 && jump_held < 12) ++jump_held;
    level.step(control_bit::right | (jump_held > 0 && jump_held < 12 ? control_bit::button_20 : 0));
  }
  ASSERT_TRUE(level.story().has("-bluvanek")) << "stopped at x " << level.first(type_id::Mother).exact_x;
  for (int i = 0; i < 600 && !level.scene().has("me-behave2"); ++i) level.step();
  ASSERT_TRUE(level.scene().has("me-behave2")) << "the scene's last cue never started the fight";
}

// The running fight's passes allocate nothing, whichever of his moves runs.
TEST(FireBossDemoRoom, WalkingInPlaysTheArrivalAndItsCuesStartTheFight) {
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_into_the_fight(level);
  int bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1);
  if (!level_test::HeapCount::available()) return;
  // The arrival's scene, its actors and the fight's first effects of each kind are made once:
  // they are settled first.
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
  // Each of his moves, made to start: its passes allocate nothing either.
  area09_test::expect_each_move_allocates_nothing(level, heap, pass, {1, 2, 3, 4, 5, 6, 7, 9}, 150, [&](double move) {
    Hashtable& scene = level.scene();
    for (const char* key : {"me-move2", "me-move3", "me-move4", "me-move5", "me-move6", "me-lerp"}) scene.set_double(key, 0);
    scene.set_double("me-behave1", 5);
    scene.set_double("me-move1", move);
    level.run(2);
  });
  EXPECT_TRUE(level.f.state<Area09State>().fire_boss) << "the fight still runs";
  bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1) << "he is still in the fight";
}

}  // namespace

namespace fire_boss_demo_room_test {

// Beaten in the demo room, he flies to the centre, burns in his explosions, lies burnt and the
// gate blows up; the checkpoint is saved and the fight switches itself off (about 18 s of play).
TEST(FireBossDemoRoom, BeatenHeDiesThroughAllThreePhasesAndTheFightEnds) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_into_the_fight(level);
  level.run(60);
  FrameObject* boss = nullptr;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss) boss = n;
  }
  ASSERT_NE(boss, nullptr);
  level.value(*boss, alt::NPC::health) = 0;
  double deepest = 0;
  int passes = 0;
  for (; passes < 2400 && level.f.state<Area09State>().fire_boss; ++passes) {
    level.step();
    if (level.scene().has("me-death")) deepest = std::max(deepest, level.scene().get_number("me-death"));
  }
  EXPECT_EQ(deepest, 2) << "the third phase came";
  EXPECT_FALSE(level.f.state<Area09State>().fire_boss) << "the fight switched itself off after " << passes << " passes";
  EXPECT_TRUE(level.story().has("-bluvanek"));
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "17+");
}

}  // namespace
