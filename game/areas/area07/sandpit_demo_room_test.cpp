// The demo's sand pit ("veldrane" "50+"), entered by door 11 of the first fortress as the level file
// the content tool writes has it: walking in starts the introduction's scene, which hands over to
// the section boss's fight; a settled pass of the fight, through each of its attacks, allocates
// nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/areas/area07/area07.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace sandpit_demo_room_test {

void enter_the_pit(level_test::LevelFixture& level) {
  level.step();
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "11,veldrane,50+,1,1", 60);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "50+");
}

// Right held until the introduction has handed over to the fight (or far longer than that takes).
void until_the_fight(level_test::LevelFixture& level) {
  for (int i = 0; i < 1800 && !section7_boss_on(level.f); ++i) level.step(control_bit::right);
}

FrameObject* boss_box(level_test::LevelFixture& level) {
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == fortress_box::section_boss) return n;
  }
  return nullptr;
}

// The introduction starts 488 px in.
constexpr double kSceneFrom = 488;

// No blow of the fight hurts him this pass.
void untouchable(level_test::LevelFixture& level) { level.value(level.first(type_id::Mother), alt::Mother::invincible) = -100; }

// Left held, no blow hurting him, until he has stood still left of the scene's start for half a
// second (the opening grab holds him a while first): by the gate, once it has dropped.
void back_to_the_gate(level_test::LevelFixture& level) {
  FrameObject& mother = level.first(type_id::Mother);
  for (int i = 0, still = 0; i < 1800 && still < 30; ++i) {
    untouchable(level);
    const double x = mother.exact_x;
    level.step(control_bit::left);
    still = mother.exact_x == x && x < kSceneFrom ? still + 1 : 0;
  }
}

TEST(SandpitDemoRoom, TheIntroductionHandsOverToTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_the_pit(level);
  EXPECT_EQ(level.all(type_id::N_Black2).size(), 1u) << "the boss's character stands in as the scene's actor";
  until_the_fight(level);
  ASSERT_TRUE(section7_boss_on(level.f));
  EXPECT_TRUE(level.story().has("-sandpit"));
  for (int i = 0; i < 60; ++i) level.step();
  ASSERT_NE(boss_box(level), nullptr) << "the boss's box is made on its first pass";
  EXPECT_TRUE(level.scene().has("black_start"));
  EXPECT_EQ(level.scene().get_number("black_stage"), 1) << "the intro has counted its 40 ticks";
}

// The pit's gate: its roadblocks, whose text names gate 8888.
std::vector<FrameObject*> gate_blocks(level_test::LevelFixture& level) {
  std::vector<FrameObject*> out;
  for (FrameObject* g : level.all(type_id::Gadget)) {
    if (level.value(*g, alt::Gadget::kind) != gadget_kind::roadblock) continue;
    if (get_token_default(level.text(*g, alt::Gadget::params), 1) == "8888") out.push_back(g);
  }
  return out;
}

// Whether every block of the gate stands at its home, where the room made it.
bool gate_home(level_test::LevelFixture& level, const std::vector<double>& home) {
  const std::vector<FrameObject*> blocks = gate_blocks(level);
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]->exact_y != home[i]) return false;
  }
  return true;
}

// The introduction's "close5" asks for roadblock 8888: the gate drops its travel between him and
// the door, so walked back to the door he stops at it and Down there leaves no room. The boss's
// fall plays the scene after it, whose "close6" lifts the gate: it slides back home and the way to
// the door is open again.
TEST(SandpitDemoRoom, TheIntroductionsGateBarsTheDoorUntilTheBossFalls) {
  // The door (x 200) answers Down to 26 px right of its box.
  constexpr double kDoorReach = 258;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_the_pit(level);
  ASSERT_FALSE(gate_blocks(level).empty()) << "the pit has a gate";
  std::vector<double> home;
  for (FrameObject* g : gate_blocks(level)) home.push_back(g->exact_y);
  until_the_fight(level);
  ASSERT_TRUE(section7_boss_on(level.f));
  for (int i = 0; i < 120; ++i) level.step();
  const std::vector<FrameObject*> blocks = gate_blocks(level);
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i]->exact_y, home[i] + level.value(*blocks[i], alt::Gadget::Roadblock::distance)) << "block " << i << " down";
  }
  FrameObject& mother = level.first(type_id::Mother);
  back_to_the_gate(level);
  EXPECT_GT(mother.exact_x, kDoorReach) << "stopped at the gate, out of the door's reach";
  EXPECT_LT(mother.exact_x, kSceneFrom);
  for (int i = 0; i < 60; ++i) {
    untouchable(level);
    level.step(control_bit::down);
  }
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "50+");
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room_change_request), "") << "Down left the pit";
  FrameObject* box = boss_box(level);
  ASSERT_NE(box, nullptr);
  level.value(*box, alt::NPC::health) = 0;
  for (int i = 0; i < 1200 && !gate_home(level, home); ++i) level.step();
  EXPECT_TRUE(level.scene().has("black_death"));
  EXPECT_TRUE(gate_home(level, home)) << "the boss's fall lifted the gate";
}

// The fight's view eases toward a slide point held between x 1168 and 1392 unless he stands 540 px
// or more from it, so the boss can fall with the view on its way to x 1168 while he stands near the
// gate, left of its left edge (x 528). The scene after the fall gives the view back to him: at its
// end he stands inside it, and the room is not left through the view's side into its own cell,
// which would load the pit again.
TEST(SandpitDemoRoom, AfterTheBossFallsTheViewComesBackToHimBeforeTheSceneEnds) {
  constexpr double kSlideLeft = 1168, kViewWidth = 1280;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_the_pit(level);
  until_the_fight(level);
  ASSERT_TRUE(section7_boss_on(level.f));
  back_to_the_gate(level);
  // Asked afresh each time: a room that loads again makes him anew.
  auto mother = [&]() -> FrameObject& { return level.first(type_id::Mother); };
  ASSERT_LT(mother().exact_x, kSlideLeft - kViewWidth / 2) << "by the gate, left of the view the slide point's limit shows";
  FrameObject* box = boss_box(level);
  ASSERT_NE(box, nullptr);
  level.value(*box, alt::NPC::health) = 0;
  level.step();
  ASSERT_TRUE(level.scene().has("black_death"));
  level.value(level.first(type_id::Scroll), alt::Scroll::slidex) = kSlideLeft;
  bool scene_ran = false, left_the_room = false;
  for (int i = 0; i < 1800 && (!scene_ran || level.value(mother(), alt::Mother::cutscene) == 1); ++i) {
    level.step();
    scene_ran = scene_ran || level.value(mother(), alt::Mother::cutscene) == 1;
    left_the_room = left_the_room || level.scene().has("exit_dir");
  }
  ASSERT_TRUE(scene_ran) << "the fall starts its scene";
  for (int i = 0; i < 60; ++i) {
    level.step();
    left_the_room = left_the_room || level.scene().has("exit_dir");
  }
  EXPECT_FALSE(left_the_room) << "he went through the view's side at x " << mother().exact_x;
  const double view_left = level.value(level.first(type_id::ViewEdgeLeft), alt::ViewEdgeLeft::view_left);
  EXPECT_GE(mother().exact_x, view_left) << "the view stayed where the fight left it";
  EXPECT_LT(mother().exact_x, view_left + kViewWidth);
}

constexpr int kRoundPasses = 240;

TEST(SandpitDemoRoom, ASettledFightThroughEachAttackAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game, {.capture_log = false});
  area_test::GameHotSpots hot_spots;
  enter_the_pit(level);
  until_the_fight(level);
  ASSERT_TRUE(section7_boss_on(level.f));
  for (int i = 0; i < 60; ++i) level.step();
  static constexpr double kModes[] = {3, 5, 7, 8};
  auto round = [&](int r, bool counted, uint64_t& made, std::string& where) {
    level.scene().set_double("black_mode", kModes[r % 4]);
    level.scene().set_double("black_count", 0);
    for (int i = 0; i < kRoundPasses; ++i) {
      untouchable(level);
      if (FrameObject* box = boss_box(level)) level.value(*box, alt::NPC::health) = 1500;
      const size_t recorded_room = level.sounds().capacity();
      const uint64_t n = counted ? heap.of([&] { level.step(); }) : (level.step(), 0);
      const uint64_t sounds = level.sounds().capacity() != recorded_room ? 1 : 0;  // the fixture's record grew
      if (n > sounds) where += " round " + std::to_string(r) + " pass " + std::to_string(i) + ": " + std::to_string(n - sounds);
      made += n - sounds;
    }
  };
  uint64_t unused = 0;
  std::string ignored;
  for (int r = 0; r < 16; ++r) round(r, false, unused, ignored);
  ASSERT_GT(heap.of([] { (void)std::make_unique<std::string>(64, 'x'); }), 0u) << "the hooks see the heap";
  // The collision grid's cells (storage the whole process shares) may still reach a new size as a
  // shot or puff crowds a cell more than ever before; a fight that allocates on every round never
  // settles.
  uint64_t made = 1;
  std::string where;
  for (int attempt = 0; attempt < 6 && made != 0; ++attempt) {
    made = 0;
    where.clear();
    for (int r = 0; r < 4; ++r) round(r, true, made, where);
  }
  EXPECT_EQ(made, 0u) << "the fight still allocates:" << where;
  ASSERT_TRUE(section7_boss_on(level.f));
}

}  // namespace
