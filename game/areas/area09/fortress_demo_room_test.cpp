#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(FortressRooms, TheStormScenesCueStartsTheBeast) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene storm = cutscene_test::placeholder_named("darkbattle3");
  cutscene_test::start(level, placeholder_scene_file(storm), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  ASSERT_TRUE(level.scene().has("itbegins"));
  level.call(run_section9_room_events);
  EXPECT_TRUE(beast_boss_on(level.f));
  EXPECT_FALSE(level.scene().has("itbegins"));
}

// Through the door into the storm fortress, then right until the trigger raises the beast.
void walk_up_to_the_beast(LevelFixture& level) {
  area_test::enter_demo_room(level, "11,veldraneb,5+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "veldraneb");
  EXPECT_EQ(level.scene().get_number("sh_veldraneb"), 1);
  for (int i = 0; i < 900 && !level.scene().has("me-start"); ++i) level.step(control_bit::right);
  ASSERT_TRUE(beast_boss_on(level.f)) << "stopped at x " << level.first(type_id::Mother).exact_x;
}

TEST(FortressDemoRoom, WalkingPastTheDoorRaisesTheBeast) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;  // the room's floor where the game puts it
  walk_up_to_the_beast(level);
  level.run(200);
  EXPECT_EQ(level.scene().get_number("me-behave1"), 0) << "the opening runs";
  int parts = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) parts += p->is_destroyed() ? 0 : 1;
  EXPECT_EQ(parts, 14);
  // The storm's lightning has flashed before the strait's sky and drawn its next delay.
  EXPECT_GT(level.scene().get_number("thundar"), 0);
}

// Passes of the body fight, the protagonist kept from harm, until the attack running has ended;
// the allocations of each pass are counted when `heap` is given.
struct FightPasses {
  LevelFixture& level;
  level_test::HeapCount& heap;
  uint64_t made = 0;
  std::string where;

  void pass(bool counted, int attack) {
    level.value(level.first(type_id::Mother), alt::Mother::invincible) = -100;
    if (!counted) {
      level.step();
      return;
    }
    const size_t recorded = level.sounds().capacity();
    uint64_t n = heap.of([&] { level.step(); });
    if (level.sounds().capacity() != recorded) n -= 1;  // the fixture's record of the sounds grew
    if (n != 0) where += " attack " + std::to_string(attack) + ": " + std::to_string(n);
    made += n;
  }
  // Every attack once, each started when none runs, as the chooser would.
  void every_attack(bool counted) {
    for (int attack = 1; attack <= 7; ++attack) {
      for (int i = 0; i < 400 && level.scene().get_number("me-move1") != 0; ++i) pass(counted, 0);
      level.scene().set_double("me-move1", attack);
      for (int i = 0; i < 700 && level.scene().get_number("me-move1") != 0; ++i) pass(counted, attack);
      ASSERT_EQ(level.scene().get_number("me-move1"), 0) << "attack " << attack << " ends";
    }
  }
};

TEST(FortressDemoRoom, ASettledPassOfTheBeastsFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  // Without the fixture's capture of standard output: every allocation counted is the game's.
  LevelFixture level(LevelStart::game, {.capture_log = false});
  area_test::GameHotSpots hot_spots;
  walk_up_to_the_beast(level);
  FightPasses fight{level, heap};
  for (int i = 0; i < 600 && level.scene().get_number("me-behave1") != 1; ++i) fight.pass(false, 0);
  ASSERT_EQ(level.scene().get_number("me-behave1"), 1) << "the opening has ended";
  ASSERT_GT(heap.of([] { (void)std::make_unique<std::string>(64, 'x'); }), 0u) << "the hooks see the heap";
  // A first round of every attack sizes the pools and caches; the second round is counted.
  fight.every_attack(false);
  fight.every_attack(true);
  EXPECT_EQ(fight.made, 0u) << "a pass of the fight still allocates:" << fight.where;
  EXPECT_TRUE(beast_boss_on(level.f));
  EXPECT_EQ(level.scene().get_number("me-behave1"), 1);
}

}  // namespace
