#include <gtest/gtest.h>

#include <string>

#include "game/areas/area10/station_test_support.h"
#include "game/objects/alterable_names/player_objects.h"

namespace descent_arena_test {

using area10_test::StationStage;
namespace N = alt::NPC;

struct DescentStage : StationStage {
  explicit DescentStage(const char* room) : StationStage(room) {
    text(*location, alt::LocationObject::area) = "descent";
    mother->set_position(100, 500);
  }
  void spawns(int n = 1) { tick(run_descent_spawns_group, n); }
  void rooms(int n = 1) { tick(run_section10_descent_room_events, n); }
  double clock() { return key("descent_spawns"); }
  int controllers() {
    int n = 0;
    for (FrameObject* o : all(type_id::NPC)) n += value(*o, N::type) == npc_kind::enemy_controller ? 1 : 0;
    return n;
  }
  // The spawners gone, as the step after their last pass leaves the lists.
  void clear_spawners() {
    for (FrameObject* g : all(type_id::Gadget)) g->destroy();
    f.flush_destroyed();
  }
  Sprite* dead_enemy(double x = 900) {
    Sprite* n = npc(npc_kind::spin_charger, x, 500);
    value(*n, N::health) = 0;
    value(*n, N::vulnerable) = -100;
    return n;
  }
  double arena(const char* k) { return story().get_number(k); }
};

// Room "2+" at a steady frame rate: the first spawner at 0.3 s and the clock waits at 1.3 for its
// wave; cleared, the controller comes at 3 (clock 4), a spawner at 11 (14), the last at 15 (16),
// and the clock waits again.
TEST(DescentSpawns, RoomTwoRunsItsScheduleAndWaitsForItsWaves) {
  DescentStage s("2+");
  s.spawns(17);  // the first pass makes the clock and counts it
  EXPECT_EQ(s.gadgets_of(gadget_kind::alien_controller), 0);
  s.spawns();  // 0.3 s
  ASSERT_EQ(s.gadgets_of(gadget_kind::alien_controller), 1);
  EXPECT_NEAR(s.clock(), 1.3, 1e-6);
  EXPECT_EQ(s.key("descent_spawns2"), 1);
  s.spawns(120);
  EXPECT_NEAR(s.clock(), 1.3, 1e-6);
  s.clear_spawners();
  s.spawns(101);
  EXPECT_EQ(s.controllers(), 0);
  s.spawns(2);  // 1.3 + 1.7 = 3.0
  EXPECT_EQ(s.controllers(), 1);
  EXPECT_NEAR(s.clock(), 4, 0.05);
  s.spawns(60 * 7 + 1);  // 11
  EXPECT_EQ(s.gadgets_of(gadget_kind::alien_controller), 1);
  EXPECT_NEAR(s.clock(), 14, 0.05);
  s.spawns(60 + 1);  // 15: the wave's end
  EXPECT_EQ(s.gadgets_of(gadget_kind::alien_controller), 2);
  EXPECT_EQ(s.key("descent_spawns2"), 1);
  const double waiting = s.clock();
  s.spawns(30);
  EXPECT_EQ(s.clock(), waiting);
}

// What holds a wave: a spawner while it exists, a living enemy; not a dead one nor a non-enemy.
TEST(DescentSpawns, OnlySpawnersAndLivingEnemiesHoldAWave) {
  struct Case {
    int what;  // 0 nothing, 1 spawner, 2 living enemy, 3 dead enemy, 4 living non-enemy
    bool holds;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    DescentStage s("9+");  // no schedule: the clock alone
    s.set_key("descent_spawns", 5);
    s.set_key("descent_spawns2", 1);
    if (c.what == 1) s.gadget(gadget_kind::alien_controller, 0, 0);
    if (c.what >= 2) {
      Sprite* n = s.npc(npc_kind::spin_charger, 0, 0);
      s.value(*n, N::health) = c.what == 3 ? 0 : 10;
      s.value(*n, N::notenemy) = c.what == 4 ? 1 : 0;
    }
    s.spawns();
    EXPECT_EQ(s.key("descent_spawns2"), c.holds ? 1 : 0) << c.what;
    EXPECT_EQ(s.clock() > 5, !c.holds) << c.what;
  }
}

// The clock never passes 200 seconds.
TEST(DescentSpawns, TheClockStopsAt200) {
  DescentStage s("9+");
  s.set_key("descent_spawns", 199.99);
  s.set_key("descent_spawns2", 0);
  s.spawns(3);
  EXPECT_LT(s.clock(), 200.02);
  const double stopped = s.clock();
  s.spawns();
  EXPECT_EQ(s.clock(), stopped);
}

// A whole arena of room "3+" (direction -1): it starts left of 1280, holds the protagonist, closes
// its walls at 40, fights from 150 until three kills (each enemy counted once, also one removed
// while dying), pauses 50 units, opens at 350 and stays done; the key, saved with the story, keeps
// the room open at the next visit.
TEST(DescentArena, AnArenaClosesFightsCountsEachKillOnceAndStaysDone) {
  std::string saved;
  {
    DescentStage s("3+");
    s.mother->set_position(1300, 500);
    s.rooms();
    EXPECT_FALSE(s.story().has("descent_3+_fight"));
    s.mother->set_position(1279, 500);
    s.rooms();
    EXPECT_GE(s.arena("descent_3+_fight"), 1);
    EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 1);
    EXPECT_EQ(s.value(*first_of(s.f, type_id::Scroll), alt::Scroll::slidex), 640);
    s.rooms(45);
    EXPECT_EQ(s.standing(type_id::ObstacleBox), 1);
    EXPECT_EQ(s.effects_of(effect_kind::arena_glow), 1);
    s.rooms(110);
    EXPECT_EQ(s.arena("descent_3+_fight"), 160);
    EXPECT_TRUE(s.flag(level_flag::descent_spawns));
    EXPECT_EQ(s.key("descent_kills"), 3);
    EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0);
    s.npc(npc_kind::enemy_controller, 900, 500);  // just made: no health yet, and not dying
    s.rooms();
    EXPECT_EQ(s.key("descent_kills"), 3);
    Sprite* first = s.dead_enemy();
    s.rooms(5);  // lying dead for several updates: one kill
    EXPECT_EQ(s.key("descent_kills"), 2);
    first->destroy();  // removed while dying, before any later mark
    s.commit();
    s.dead_enemy();
    Sprite* notenemy = s.dead_enemy();
    s.value(*notenemy, N::notenemy) = 1;
    s.rooms();
    EXPECT_EQ(s.key("descent_kills"), 1);
    s.dead_enemy();
    s.rooms();
    EXPECT_LE(s.key("descent_kills"), 0);
    s.rooms(48);  // the pause after the last kill: 50 units, counted from its own update
    EXPECT_EQ(s.arena("descent_3+_fight"), 160);
    s.rooms();
    EXPECT_EQ(s.arena("descent_3+_fight"), 200 + 1);
    EXPECT_FALSE(s.flag(level_flag::descent_spawns));
    EXPECT_FALSE(s.scene().has("descent_kills"));
    s.rooms(160);
    EXPECT_EQ(s.arena("descent_3+_fight"), 400);
    EXPECT_EQ(s.standing(type_id::ObstacleBox), 0);
    EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0);
    saved = s.story().to_bytes();
  }
  DescentStage s("3+");
  ASSERT_TRUE(s.story().load_from_bytes(saved, "story"));
  EXPECT_EQ(s.arena("descent_3+_fight"), 400);
  s.mother->set_position(600, 500);
  s.global(global_value::level_started) = 0;
  s.rooms(200);
  EXPECT_EQ(s.standing(type_id::ObstacleBox), 0);
  EXPECT_EQ(s.effects_of(effect_kind::arena_glow), 0);
  EXPECT_FALSE(s.flag(level_flag::descent_spawns));
}

// Dying in an arena's fight starts the Level again with the arena's key at the fight but nothing of
// it standing: the arena starts over, and crossing the line closes it and counts its kills anew.
TEST(DescentArena, ALevelStartInTheFightStartsTheArenaOver) {
  DescentStage s("3+");
  s.mother->set_position(1279, 500);
  s.rooms(160);
  ASSERT_EQ(s.arena("descent_3+_fight"), 160);
  s.dead_enemy();
  s.rooms();
  ASSERT_EQ(s.key("descent_kills"), 2);
  for (FrameObject* o : s.all(type_id::ObstacleBox)) o->destroy();
  for (FrameObject* o : s.all(type_id::NPC)) o->destroy();
  s.commit();
  s.mother->set_position(2000, 500);  // back at the room's start, before the line
  s.global(global_value::level_started) = 0;
  s.rooms();
  EXPECT_FALSE(s.story().has("descent_3+_fight"));
  EXPECT_FALSE(s.scene().has("descent_kills"));
  s.global(global_value::level_started) = 1;
  s.rooms(5);
  EXPECT_FALSE(s.story().has("descent_3+_fight"));
  s.mother->set_position(1279, 500);
  s.rooms(160);
  EXPECT_EQ(s.arena("descent_3+_fight"), 160);
  EXPECT_EQ(s.standing(type_id::ObstacleBox), 1);
  EXPECT_EQ(s.key("descent_kills"), 3);
}

// A Level that starts in an arena's outro runs the outro on: the protagonist is held until 210 and
// the arena is done at 400.
TEST(DescentArena, ALevelStartInTheOutroRunsItToTheEnd) {
  DescentStage s("3+");
  s.story().set_double_if_absent("descent_3+_fight", 205);
  s.global(global_value::level_started) = 0;
  s.rooms();
  EXPECT_GT(s.arena("descent_3+_fight"), 205);
  EXPECT_LT(s.arena("descent_3+_fight"), 210);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 1) << "held";
  s.global(global_value::level_started) = 1;
  s.rooms(200);
  EXPECT_EQ(s.arena("descent_3+_fight"), 400);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0);
}

// Each arena needs its own number of kills: 4 in rooms 2, 5 and 6, 3 in room 3; rooms 2 and 5
// start right of 1280.
TEST(DescentArena, EachRoomNeedsItsOwnKillsFromItsOwnSide) {
  struct Case {
    const char* room;
    double start_x;
    double kills;
  };
  for (const Case& c : {Case{"2+", 1281, 4}, Case{"3+", 1279, 3}, Case{"5+", 1281, 4}, Case{"6+", 1279, 4}}) {
    DescentStage s(c.room);
    s.mother->set_position(c.start_x, 500);
    s.rooms(160);
    EXPECT_EQ(s.key("descent_kills"), c.kills) << c.room;
  }
}

// A glow grows to its full size in 0.2 s and pulses about twice its image.
TEST(DescentArena, GlowsGrowInAFifthOfASecond) {
  DescentStage s("2+");
  s.mother->set_position(1281, 500);
  s.rooms(45);
  FrameObject* glow = nullptr;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (value(*e, alt::Effects::type) == effect_kind::arena_glow) glow = e;
  }
  ASSERT_NE(glow, nullptr);
  EXPECT_LT(s.value(*glow, alt::Effects::variable2), 1);
  s.rooms(12);
  EXPECT_EQ(s.value(*glow, alt::Effects::variable2), 1);
  EXPECT_NEAR(sprite_of(*glow).get_width(), sprite_of(*glow).image_width() * 2.0, 6.5);
}

}  // namespace
