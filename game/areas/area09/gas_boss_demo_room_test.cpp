#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/gas_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace gas_boss_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Through the storm fortress's door 17 into the gas room, then left until the arrival, whose
// scene starts the fight; false when the walk or the scene did not get there.
bool walk_into_the_fight(LevelFixture& level) {
  level.step();
  if (!write_placeholder_scene(".", "eastcon_trastel") || !write_placeholder_scene(".", "eastcon_trastel2")) return false;
  area_test::enter_demo_room(level, "17,veldraneb,26+,1,1", 60);
  for (int i = 0; i < 300 && !level.story().has("-trastel"); ++i) level.step(control_bit::left);
  for (int i = 0; i < 900 && !level.scene().has("me-behave2"); ++i) level.step();
  return level.scene().has("me-behave2");
}

TEST(GasBossDemoRoom, TheArrivalSceneEndsByStartingTheFight) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene arrival = cutscene_test::placeholder_named("eastcon_trastel");
  cutscene_test::start(level, placeholder_scene_file(arrival), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  EXPECT_TRUE(level.scene().has("startit"));
}

// Through the storm fortress's door 17 into the gas room, then left until the arrival; its scene
// starts the fight, and the running fight's passes allocate nothing.
TEST(GasBossDemoRoom, WalkingInPlaysTheArrivalAndTheFightRunsWithoutAllocating) {
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(walk_into_the_fight(level)) << "stopped at x " << level.first(type_id::Mother).exact_x;
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "26+");
  EXPECT_TRUE(gas_boss_on(level.f));
  int bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1);
  if (!level_test::HeapCount::available()) return;
  // Past the intro, once the gas has poured in and its haze is made.
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

// The second floor's blow-blocks as the room lays them: a blast on their left launches them to
// the right while the boss waits at his dash's left stop (144 px left of the centre line, on the
// floor at y 832), so they catch him; he rides with them until they are at rest again, is thrown
// there for 35 % of his 1100 and lies on that floor, and the blocks are back where they started,
// ready for the next blast.
TEST(GasBossDemoRoom, ABlastBesideTheSecondFloorsBlocksCatchesHimAndThrowsHimOnThatFloor) {
  namespace B = alt::Gadget::BlowBlock;
  using gas_boss::Behaviour;
  const double middle_floors = static_cast<int>(Behaviour::middle_floors), knocked = static_cast<int>(Behaviour::knocked_down);
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(walk_into_the_fight(level));
  level.run(240);
  std::vector<FrameObject*> blocks;
  for (FrameObject* g : level.all(type_id::Gadget)) {
    if (!g->is_destroyed() && level.value(*g, alt::Gadget::kind) == gadget_kind::blow_block) blocks.push_back(g);
  }
  ASSERT_EQ(blocks.size(), 2u);
  FrameObject* lower = blocks[0]->exact_y > blocks[1]->exact_y ? blocks[0] : blocks[1];
  const double home = lower->exact_x;
  // He waits on the second floor, on the ground and visible, with no roll of his own to come.
  Hashtable& keys = level.scene();
  for (const auto& [key, v] : {std::pair<const char*, double>{"me-behave1", middle_floors}, {"me-behave2", 1}, {"me-move2", 4},
                               {"me-move4", 100000}, {"me-floor", 2}, {"me-bezier", 0}, {"me-lerp", 0},
                               {"me-totalgone", 100000}, {"me-nearby", -100000}}) {
    keys.set_double(key, v);
  }
  FrameObject* boss = nullptr;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss) boss = n;
  }
  ASSERT_NE(boss, nullptr);
  boss->set_position(1136, 832);
  level.value(*boss, alt::NPC::x) = 1136;
  level.value(*boss, alt::NPC::y) = 832;
  Sprite* blast = level.place(type_id::Randoms, lower->exact_x - 40, lower->exact_y);
  blast->set_width(48);
  blast->set_height(48);
  level.value(*blast, alt::Randoms::type) = random_type::hitbox;
  level.value(*blast, alt::Randoms::damagetype) = damage_type::shotgun_blast;
  level.commit();
  for (int i = 0; i < 60 && keys.get_number("me-behave1") != knocked; ++i) level.step();
  ASSERT_EQ(keys.get_number("me-behave1"), knocked) << "the moving blocks never caught him";
  EXPECT_GT(level.value(*lower, B::speed), 0) << "launched to the right";
  for (int i = 0; i < 900 && keys.get_number("me-move2") < 1; ++i) level.step();
  ASSERT_GE(keys.get_number("me-move2"), 1) << "never thrown: the blocks are still moving at x " << lower->exact_x;
  EXPECT_DOUBLE_EQ(level.value(*boss, alt::NPC::health), 1100 - 385);
  EXPECT_EQ(level.value(*boss, alt::NPC::y), 832);
  EXPECT_GE(level.value(*boss, alt::NPC::x), 800);
  EXPECT_LE(level.value(*boss, alt::NPC::x), 1760);
  for (FrameObject* b : blocks) EXPECT_EQ(level.value(*b, B::speed), 0);
  EXPECT_NEAR(lower->exact_x, home, 16) << "the blocks rest where they started";
}

}  // namespace
