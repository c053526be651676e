// The demo's train ride, the village's room "5+" as the content tool writes it, run by the whole
// game: past x 3392 Grask runs ahead, the fight starts, his second throw brings the helicopter in,
// and the running fight allocates nothing; past x 4800 the second phase is fought and won.

#include <gtest/gtest.h>

#include <set>

#include "game/areas/area02/area02.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace helicopter_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Rides to the run mark and waits for the helicopter's introduction; whether it came.
bool reach_the_helicopter(LevelFixture& level) {
  area_test::enter_demo_room(level, "12,house,5+,1,0", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "5+");
  EXPECT_TRUE(level.story().has("train"));
  for (int i = 0; i < 1200 && !level.flag(level_flag::helicopter_boss); ++i) {
    level.step(level.first(type_id::Mother).exact_x < 3500 ? control_bit::right : 0);
  }
  EXPECT_TRUE(level.flag(level_flag::helicopter_boss));
  for (int i = 0; i < 3000; ++i) {
    // Back within Grask's throwing reach.
    level.step(level.first(type_id::Mother).exact_x > 3150 ? control_bit::left : 0);
    if (level.scene().has("heli_mode") && level.scene().get_number("heli_mode") >= 1) return true;
  }
  return false;
}

TEST(HelicopterDemoRoom, TheRideStartsTheFightAndTheHelicopterFliesIn) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_helicopter(level));
  EXPECT_EQ(level.scene().get_number("event"), 2);
  int pieces = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) pieces += p->is_destroyed() ? 0 : 1;
  EXPECT_GE(pieces, 12);
}

TEST(HelicopterDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_helicopter(level));
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

// The first phase ended by its third hit (the helicopter carries Grask off and hands "event" 3
// back to the room); past the arena's mark the second phase opens, and the helicopter crashes and
// rises. Its hit box, or null when it never stood.
FrameObject* reach_the_second_phase(LevelFixture& level) {
  if (!reach_the_helicopter(level)) return nullptr;
  for (int i = 0; i < 3000 && level.scene().get_number("event") != 3; ++i) {
    if (level.scene().get_number("heli_mode") == 2) {  // the third struck bomb's hit
      level.scene().set_double("heli_hp", 3);
      level.scene().set_double("heli_mode", 4);
      level.scene().set_double("heli_mode2", 0);
    }
    level.step();
  }
  EXPECT_EQ(level.scene().get_number("event"), 3);
  for (int i = 0; i < 3000 && level.scene().get_number("heli_mode") != 14; ++i) {
    level.step(level.first(type_id::Mother).exact_x < 5300 ? control_bit::right : 0);
  }
  if (level.scene().get_number("heli_mode") != 14) return nullptr;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::helicopter_body) return n;
  }
  return nullptr;
}

// A shot of the arm gun flying into the box from the left, at the height of its middle.
void shoot_at(LevelFixture& level, FrameObject& box) {
  const double middle = (box.get_box_edge(BoxEdge::top) + box.get_box_edge(BoxEdge::bottom)) / 2.0;
  Sprite* shot = level.place(type_id::PlayerShot, box.get_box_edge(BoxEdge::left) - 60, middle, level_layer::collisions);
  level.value(*shot, alt::PlayerShot::kind) = player_shot_kind::standard_shot;
  level.value(*shot, alt::PlayerShot::speed) = 847;
  level.value(*shot, alt::PlayerShot::life) = 300;
  level.value(*shot, alt::PlayerShot::range_left) = 600;
  level.value(*shot, alt::PlayerShot::shot_id) = 77;
}

// The standing helicopter's hit box, which floats with the body outside the enemies' physics
// ("enabled" 0), takes the protagonist's shots; with its health gone the fight is lost for it:
// the defeat, then the room's story scene.
TEST(HelicopterDemoRoom, TheSecondPhaseIsWonByShootingTheHitBox) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* hit_box = reach_the_second_phase(level);
  ASSERT_NE(hit_box, nullptr);
  EXPECT_EQ(level.value(*hit_box, alt::NPC::health), 1400);
  shoot_at(level, *hit_box);
  level.run(10);
  EXPECT_EQ(level.value(*hit_box, alt::NPC::health), 1390);
  level.value(*hit_box, alt::NPC::health) = 10;
  shoot_at(level, *hit_box);
  for (int i = 0; i < 20 && level.scene().get_number("heli_mode") == 14; ++i) level.step();
  EXPECT_EQ(level.scene().get_number("heli_mode"), 15);
  for (int i = 0; i < 200 && !level.flag(level_flag::npc_scenes); ++i) level.step();
  EXPECT_TRUE(level.flag(level_flag::npc_scenes)) << "the room's story scene";
  EXPECT_EQ(level.scene().get_number("event"), 5);
}

// Settled through a cycle of the three attacks, the fight on foot allocates nothing.
TEST(HelicopterDemoRoom, TheFightOnFootAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_NE(reach_the_second_phase(level), nullptr);
  std::set<double> attacks;
  for (int i = 0; i < 2400 && attacks.size() < 3; ++i) {
    level.step();
    if (level.scene().get_number("heli_mode3") > 0) attacks.insert(level.scene().get_number("heli_mode3"));
  }
  EXPECT_EQ(attacks.size(), 3U);
  level.run(120);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
}

}  // namespace
