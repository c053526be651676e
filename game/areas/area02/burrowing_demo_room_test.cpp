// The demo's room 23, through door 15 of the desert's room "4+", run by the whole game: the arrival
// scene hands the burrowing boss's fight over, and the fight runs its cycle without allocating.

#include <gtest/gtest.h>

#include <set>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace burrowing_demo_room_test {

namespace C = alt::N_Controller::Burrowing;
using level_test::LevelFixture;
using level_test::LevelStart;

// Enters room 23, walks past the scene's line and reads the scene through until the fight has
// its second stage; the controller, or null when it never got there.
FrameObject* reach_the_fight(LevelFixture& level) {
  area_test::enter_demo_room(level, "15,desert,23+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "23+");
  FrameObject& mother = level.first(type_id::Mother);
  mother.set_x(700);
  level.value(mother, alt::Mother::x) = 700;
  for (int i = 0; i < 6000; ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
    for (FrameObject* c : level.all(type_id::N_Controller)) {
      if (level.value(*c, C::stage) == 2) return c;
    }
  }
  return nullptr;
}

TEST(BurrowingDemoRoom, TheArrivalSceneHandsTheFightOverAndItCycles) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* c = reach_the_fight(level);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(level.flag(level_flag::burrowing_boss));
  std::set<double> modes;
  for (int i = 0; i < 1200; ++i) {
    level.step();
    modes.insert(level.value(*c, C::mode));
  }
  EXPECT_TRUE(modes.count(4) > 0 || modes.count(1) > 0) << "its side check hops or sways it";
  EXPECT_EQ(level.all(type_id::BossPart).size(), 10u);
}

TEST(BurrowingDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* c = reach_the_fight(level);
  ASSERT_NE(c, nullptr);
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace

namespace burrowing_demo_room_test {

using burrowing::BurrowingStage;
using burrowing::head_piece;

// Steps the fight until a controller is in `stage` (at most `limit` passes); true when it got there.
bool run_to_stage(LevelFixture& level, FrameObject& c, BurrowingStage stage, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (level.value(c, C::stage) == static_cast<int>(stage)) return true;
    level.step();
  }
  return level.value(c, C::stage) == static_cast<int>(stage);
}

// The protagonist's bomb dropped on the stunned head, as a shot of the arm gun's bomb lands there.
void bomb_the_stunned_head(LevelFixture& level, FrameObject& c) {
  auto stunned = [&] { return level.value(c, C::stage_timer) >= 85 && level.value(c, C::stage_timer) < 100; };
  for (int i = 0; i < 200 && !stunned(); ++i) level.step();
  ASSERT_TRUE(stunned()) << "the boss lies stunned";
  for (FrameObject* part : level.all(type_id::BossPart)) {
    if (!head_piece(*part)) continue;
    Sprite* bomb = level.place(type_id::NPC, part->exact_x, part->get_box_edge(BoxEdge::top) + 20);
    level.value(*bomb, alt::NPC::type) = npc_kind::thrown_explosive;
    level.value(*bomb, alt::NPC::variable) = 2;
    break;
  }
  level.step();
}

// In the demo room the ally's charge strikes the boss into its stunned stage, and with the
// protagonist's bombs on its head the fight goes on through the eruptions, the collapse and the
// second form to the defeat, which switches the fight off.
TEST(BurrowingDemoRoom, TheAllysStrikeAndTheProtagonistsBombsLeadThroughTheLaterStages) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* c = reach_the_fight(level);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(run_to_stage(level, *c, BurrowingStage::stunned, 3000)) << "the ally's charge strikes the boss";
  bomb_the_stunned_head(level, *c);
  ASSERT_TRUE(run_to_stage(level, *c, BurrowingStage::eruptions, 600));
  EXPECT_EQ(level.story().get_number("tazoruk_hp"), 2);
  level.story().set_double("tazoruk_hp", 1);  // two more rounds of the same, skipped
  ASSERT_TRUE(run_to_stage(level, *c, BurrowingStage::stunned, 6000));
  bomb_the_stunned_head(level, *c);
  ASSERT_TRUE(run_to_stage(level, *c, BurrowingStage::second_form, 600));
  EXPECT_EQ(level.story().get_number("tazoruk_hp"), 0);
  // The second form's hit box takes the protagonist's damage; once it has risen, its last point
  // ends the fight.
  bool hit_box = false;
  for (int i = 0; i < 2400 && level.value(*c, C::stage) != static_cast<int>(BurrowingStage::defeat); ++i) {
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::type) == npc_kind::burrowing_hit_box && !n->is_destroyed()) {
        if (level.value(*c, C::stage_timer) < 340) continue;  // risen and open to hits
        level.value(*n, alt::NPC::health) = 0;
        hit_box = true;
      }
    }
    level.step();
  }
  EXPECT_TRUE(hit_box);
  ASSERT_EQ(level.value(*c, C::stage), static_cast<int>(BurrowingStage::defeat));
  for (int i = 0; i < 6000 && level.flag(level_flag::burrowing_boss); ++i) level.step();
  EXPECT_FALSE(level.flag(level_flag::burrowing_boss)) << "the defeat ends the fight";
}

}  // namespace
