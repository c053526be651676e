// The demo's tower room, loaded from the level file the content tool writes, as door 7 of the
// villager's room requests it: the protagonist arrives on the corridor's floor at the room's door,
// and walking right off its end into the arena and through the flag trigger there arms the fight
// and starts it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/function_groups.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace tower_demo_room_test {

// The villager's room's door 7 taken: the protagonist stands at the tower room's door.
void enter_by_door(level_test::LevelFixture& level) { area_test::enter_demo_room(level, "7,tower,2+,1,1", 60); }

// Right held from the door until the duel is on (or far longer than the walk takes).
void walk_into_the_arena(level_test::LevelFixture& level) {
  for (int i = 0; i < 600 && !watchman_duel_on(level.f); ++i) level.step(control_bit::right);
}

int watchman_boxes(level_test::LevelFixture& level) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::NPC)) n += !o->is_destroyed() && level.value(*o, alt::NPC::type) == tower::watchman_box;
  return n;
}

TEST(TowerDemoRoom, LoadsInTheTowerWithTheArenasTriggerPlaced) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_by_door(level);
  level.run(60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "tower");
  EXPECT_EQ(level.scene().get_number("sh_tower"), 1);
  EXPECT_FALSE(level.story().has("setoff_watchman"));
  EXPECT_FALSE(watchman_duel_on(level.f));
  int triggers = 0;
  for (FrameObject* e : level.all(type_id::Effects)) {
    triggers += level.value(*e, alt::Effects::type) == effect_kind::flag_trigger && level.text(*e, alt::Effects::string) == "setoff_watchman";
  }
  EXPECT_EQ(triggers, 1) << "the trigger that arms the fight stands in the arena";
}

TEST(TowerDemoRoom, WalkingIntoTheArenaFromTheDoorStartsTheDuel) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_by_door(level);
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(mother.exact_y, 320) << "standing on the corridor's floor at the door";
  EXPECT_LT(mother.exact_x, 400);
  walk_into_the_arena(level);
  ASSERT_TRUE(watchman_duel_on(level.f)) << "stopped at x " << mother.exact_x << ", y " << mother.exact_y;
  EXPECT_EQ(mother.exact_y, 512) << "down in the arena off the corridor's end";
  EXPECT_EQ(level.story().get_number("watchman2"), 1) << "the fight, not the arena taken as won";
  level.run(10);
  EXPECT_EQ(watchman_boxes(level), 1);
  EXPECT_EQ(level.all(type_id::N_Silver).size(), 1u);
}

// The tower's other demo rooms, each through its door in "2+".
void enter_tower_room(level_test::LevelFixture& level, const char* request) {
  level.step();
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, request, 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::area), "tower");
}

TEST(TowerDemoRoom, TheSecondArenasTurretsSweepAndItsGuardLeaves) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_tower_room(level, "8,tower,6+,1,1");
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "6+");
  EXPECT_EQ(level.all(type_id::TowerEnemyBodyA).size(), 2u);
  int lasers = 0;
  for (FrameObject* h : level.all(type_id::HudPiece)) lasers += level.value(*h, alt::HudPiece::kind) == hud_piece_kind::laser_emitter;
  EXPECT_EQ(lasers, 2);
  int guards = 0;
  for (FrameObject* d : level.all(type_id::Demo)) guards += !d->is_destroyed() && level.value(*d, alt::Demo::id) == 1;
  EXPECT_EQ(guards, 1);
}

TEST(TowerDemoRoom, ThePrisonKeysRoomStartsTheSecondFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_tower_room(level, "10,tower,19+,1,1");
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "19+");
  walk_into_the_arena(level);
  ASSERT_TRUE(watchman_duel_on(level.f));
  EXPECT_EQ(level.story().get_number("watchman3"), 1);
  EXPECT_EQ(level.story().get_number("watchman_battle"), static_cast<double>(WatchmanFight::second));
  for (FrameObject* e : level.all(type_id::Effects)) {
    if (level.value(*e, alt::Effects::type) == effect_kind::pulsing_glow) {
      EXPECT_FALSE(player::shown(*e)) << "the key hides";
    }
  }
}

TEST(TowerDemoRoom, TheElevatorsSceneStartsTheThirdFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_tower_room(level, "9,tower,18+,1,1");
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "18+");
  for (int i = 0; i < 240 && !watchman_duel_on(level.f); ++i) level.step();
  ASSERT_TRUE(watchman_duel_on(level.f)) << "the ride's scene starts the fight";
  EXPECT_EQ(level.story().get_number("watchman_battle"), static_cast<double>(WatchmanFight::third));
  EXPECT_FALSE(level.story().has("trigger_silver3"));
  level.run(10);
  ASSERT_EQ(watchman_boxes(level), 1);
  // Beaten: he dashes off, the guards march, the protagonist walks to the middle and the scene
  // after the march makes the elevator work again.
  for (FrameObject* o : level.all(type_id::NPC)) {
    if (level.value(*o, alt::NPC::type) == tower::watchman_box) level.value(*o, alt::NPC::health) = 0;
  }
  auto lift_works = [&] {
    for (FrameObject* g : level.all(type_id::Gadget)) {
      if (level.value(*g, alt::Gadget::kind) == gadget_kind::elevator) return true;
    }
    return false;
  };
  EXPECT_FALSE(lift_works()) << "held while the fight lasts";
  for (int i = 0; i < 900 && !lift_works(); ++i) level.step();
  EXPECT_TRUE(lift_works());
  EXPECT_FALSE(watchman_duel_on(level.f));
}

// The elite soldier of "6+", placed with data 9: knocked down, it is marked in the enemy memory and
// the story flags; a slot saved then holds the story flag, read back from the file, and the room
// entered again no longer places the soldier.
TEST(TowerDemoRoom, AKnockedDownEliteIsSavedInTheSlotAndNotPlacedAgain) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_tower_room(level, "8,tower,6+,1,1");
  auto elites = [&] {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type_id::NPC)) {
      if (!o->is_destroyed() && level.value(*o, alt::NPC::type) == npc_kind::tower_elite) out.push_back(o);
    }
    return out;
  };
  ASSERT_EQ(elites().size(), 1u);
  FrameObject& elite = *elites()[0];
  const std::string memory_key = level.text(elite, alt::NPC::memory);
  level.value(elite, alt::NPC::health) = 999;
  level.run(3);
  const std::string mark = "elite+1700+320+tower+6+";  // on the corridor's floor
  ASSERT_TRUE(level.story().has(mark));
  Hashtable* memory = level.f.enemy_memory();
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->get_number(memory_key), 1);
  level.call([&] { save_game_call(level.f, 1); });
  Hashtable saved(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(saved.load("./data/save1"));
  EXPECT_TRUE(saved.has(mark));
  area_test::enter_demo_room(level, "8,tower,6+,1,1", 30);
  EXPECT_TRUE(elites().empty()) << "not placed again";
}

// The duel through its dash strikes allocates nothing once settled: the strike forced while the
// watchman stands, its wind-up, the dash with its flashes and the trail's pieces, the arrival, the
// swing and its hit box, and the keys of the dash inserted and removed again. The protagonist drops
// every hit, so each strike runs the same way. The first strikes settle the pools and the grid.
void force_dash_strike(level_test::LevelFixture& level) {
  level.scene().set_double("silver_behave", static_cast<double>(WatchmanBehaviour::attacking));
  level.scene().set_double("silver_atk1", static_cast<double>(WatchmanAttack::dash_strike));
  level.scene().set_double("silver_atk2", 0);
}

constexpr int kStrikePasses = 150;
constexpr int kCountedStrikes = 4;

TEST(TowerDemoRoom, ASettledDuelThroughADashAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  // Without the fixture's capture of standard output, whose text and log grow with what a pass
  // prints, and less the growth of its record of sounds: every allocation counted is the game's.
  level_test::LevelFixture level(level_test::LevelStart::game, {.capture_log = false});
  area_test::GameHotSpots hot_spots;
  enter_by_door(level);
  walk_into_the_arena(level);
  ASSERT_TRUE(watchman_duel_on(level.f));
  FrameObject& mother = level.first(type_id::Mother);
  auto untouchable = [&](int) {
    level.value(mother, alt::Mother::invincible) = -100;
    return 0;
  };
  int pass = 0;
  for (int strike = 0; strike < 3; ++strike) {
    force_dash_strike(level);
    for (int i = 0; i < kStrikePasses; ++i, ++pass) level.step(untouchable(pass));
  }
  ASSERT_GT(heap.of([] { (void)std::make_unique<std::string>(64, 'x'); }), 0u) << "the hooks see the heap";
  // Storage shared by the whole process (the grid's proxies, the pools) may still reach a new
  // size in the next strikes, depending on what ran before in the process; a dash that allocates
  // each time never settles.
  uint64_t made = 1;
  std::string where;
  bool dashed = false, arrived = false;
  for (int strike = 0; strike < kCountedStrikes && made != 0; ++strike) {
    force_dash_strike(level);
    made = 0;
    where.clear();
    dashed = arrived = false;
    for (int i = 0; i < kStrikePasses; ++i, ++pass) {
      dashed = dashed || level.scene().has("silverdash_startend");
      arrived = arrived || level.scene().has("silverdash_donex");
      const size_t recorded_room = level.sounds().capacity();
      uint64_t n = heap.of([&] { level.step(untouchable(pass)); });
      if (level.sounds().capacity() != recorded_room) n -= 1;  // the fixture's record of the sounds grew
      if (n != 0) where += " pass " + std::to_string(i) + ": " + std::to_string(n);
      made += n;
    }
  }
  EXPECT_EQ(made, 0u) << "a strike still allocates:" << where;
  EXPECT_TRUE(dashed && arrived) << "the counted passes run a whole dash";
  EXPECT_TRUE(watchman_duel_on(level.f));
}

}  // namespace
