// The demo's forest room, loaded from the level file the content tool writes, as the door of the
// villager's room requests it: the section's key goes on and every placed kind gets its body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/areas/area04/area04.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/instance_list.h"
#include "runtime/scene/sprite.h"
#include "game/kit/spawners.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace forest_demo_room_test {

TEST(ForestDemoRoom, LoadsWithEveryPlacedKindRunning) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "4,descent,3+,1,0", 120);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "descent");
  EXPECT_EQ(level.scene().get_number("sh_yorrendal"), 1);
  for (int body : {type_id::ForestCritterBody, type_id::ForestEnemyBodyC, type_id::ForestShockerBody,
                   type_id::EyePounderBody, type_id::ForestEnemyBodyB}) {
    EXPECT_EQ(level.all(body).size(), 1u) << "body type " << body;
  }
  EXPECT_GE(level.all(type_id::ObstacleBox).size(), 1u) << "the shooter's block";
  FrameObject* spinner = level.all(type_id::ForestEnemyBodyC).front();
  const double x = spinner->exact_x;
  level.run(30);
  EXPECT_NE(spinner->exact_x, x) << "the spinner runs its track";
}

}  // namespace

namespace forest_demo_room_test {

// The kinds at work (the spinner smoking and rumbling, the shooter firing on its schedule, the
// critter flickering and trailing) allocate nothing once the room has settled.
TEST(ForestDemoRoom, ASettledPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  // The demo's forest stands in the descent's room "3+", an arena room: its fight is marked done, so
  // the room holds only its own kinds.
  level.step();
  level.story().set_double_if_absent("descent_3+_fight", 400);
  area_test::enter_demo_room(level, "4,descent,3+,1,0", 720);
  FrameObject* spinner = level.all(type_id::ForestEnemyBodyC).front();
  const double x = spinner->exact_x;
  level.clear_log();
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
  // Still the same room at work: not left or loaded again, its kinds in, the spinner on its track.
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "3+");
  EXPECT_EQ(level.log().find("Set frame size"), std::string::npos) << "the room loaded again";
  for (int body : {type_id::ForestCritterBody, type_id::ForestEnemyBodyC, type_id::ForestShockerBody,
                   type_id::EyePounderBody, type_id::ForestEnemyBodyB}) {
    EXPECT_EQ(level.all(body).size(), 1u) << "body type " << body;
  }
  EXPECT_NE(spinner->exact_x, x) << "the spinner runs its track";
}

}  // namespace

namespace forest_demo_room_test {

// The fixture's pictures other than those standing on their feet hang from their top-left corner,
// where the game's pictures hang from their middle: a room's floor piece lies half its size lower
// and to the right here. The tests lay the floor where the game shows it and stand the protagonist
// on it past the scene's mark, as a player walking in from the door arrives there.
void enter_on_a_laid_floor(level_test::LevelFixture& level, const char* request, const char* room, double floor_top,
                           double mother_x, int arrival_passes) {
  ASSERT_TRUE(write_demo_levels("."));
  ASSERT_TRUE(write_demo_scenes("."));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = request;
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(arrival_passes);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), room);
  constexpr double kFloorLeft = -200, kFloorWidth = 4240, kFloorDepth = 160;
  Sprite* floor = level.place(type_id::SolidWall, kFloorLeft, floor_top);
  floor->set_width(kFloorWidth);
  floor->set_height(kFloorDepth);
  floor->set_visible(false);
  FrameObject& mother = level.first(type_id::Mother);
  level.value(mother, alt::Mother::x) = mother_x;
  level.value(mother, alt::Mother::y) = floor_top;
  mother.set_position(mother_x, floor_top);
}

// The newest object of a list (serials grow and are never reused), and how many objects came into
// it after the newest seen so far: read without allocating, so it can run inside a counted pass.
uint32_t newest_serial(const InstanceList& list) {
  uint32_t newest = 0;
  for (int i = 0; i < list.size(); ++i) newest = std::max(newest, list.instance(i)->serial());
  return newest;
}
int newly_made(const InstanceList& list, uint32_t& newest) {
  const uint32_t before = newest;
  int made = 0;
  for (int i = 0; i < list.size(); ++i) {
    const uint32_t serial = list.instance(i)->serial();
    made += serial > before;
    newest = std::max(newest, serial);
  }
  return made;
}

// The demo's hunter's clearing ("wood" "42+") at the hunter's stage: the protagonist high on the
// right starts the hunter's scene, whose timeline switches the hunt on.
void enter_clearing_and_meet_the_hunter(level_test::LevelFixture& level) {
  level.step();
  level.story().set_double_if_absent("-theveldrane", 5);
  enter_on_a_laid_floor(level, "7,wood,42+,1,0", "42+", 400, 3100, 10);
  level.run(400);
}

TEST(ForestDemoRoom, TheHuntStartsInTheClearing) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_clearing_and_meet_the_hunter(level);
  EXPECT_EQ(level.story().get_number("-theveldrane"), 6);
  const std::vector<std::string> files = level.files();
  EXPECT_NE(std::find(files.begin(), files.end(), "data/point"), files.end()) << "the checkpoint before the scene";
  EXPECT_TRUE(level.flag(level_flag::noise_hunt));
  int hunters = 0;
  for (FrameObject* n : level.all(type_id::NPC)) hunters += level.value(*n, alt::NPC::type) == npc_kind::forest_hunter;
  EXPECT_EQ(hunters, 1);
  EXPECT_TRUE(level.scene().has("behave"));
}

// The hint of a hit from behind (line 4169) shows where the hunt shows its lines, made at 520, 128
// of the view: it stays there, high in the view, clear of the protagonist in the clearing (a line
// without the hunt's speaker stood at the view's middle, over him).
TEST(ForestDemoRoom, TheHuntsBackHintStandsClearOfTheProtagonist) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  ASSERT_TRUE(write_demo_dialogue("."));
  enter_clearing_and_meet_the_hunter(level);
  const FrameObject& anchor = level.first(type_id::ViewAnchor);
  Sprite& hint = new_sprite(level.f, type_id::MenuElement, anchor.exact_x + 520, anchor.exact_y + 128, level_layer::text);
  level.value(hint, alt::MenuElement::text_id) = 4169;
  level.run(60);
  ASSERT_FALSE(hint.is_destroyed());
  const FrameObject& m = level.first(type_id::Mother);
  const double x0 = level.value(hint, alt::MenuElement::offset_x), y0 = level.value(hint, alt::MenuElement::offset_y);
  const double x1 = x0 + level.value(hint, alt::MenuElement::width), y1 = y0 + level.value(hint, alt::MenuElement::cursor_y);
  EXPECT_LT(y0, 200) << "the hint stands low in the view";
  // His figure: 100 pixels up from his feet, some 20 either side of his middle.
  const double px = m.exact_x - anchor.exact_x, feet = m.exact_y - anchor.exact_y;
  EXPECT_FALSE(x0 < px + 20 && px - 20 < x1 && y0 < feet && feet - 100 < y1)
      << "the hint over him: box " << x0 << "," << y0 << " to " << x1 << "," << y1 << ", he at " << px << "," << feet;
}

// The hunt at work allocates nothing once the room has settled, though it shows lines all along:
// the patience running down, the hunter alerted and stepping closer, its arrival and the catch of
// the protagonist in the open, each composed into the text of a box made for it.
TEST(ForestDemoRoom, ASettledHuntPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_clearing_and_meet_the_hunter(level);
  int pass = 0;
  bool caught = false;
  int opened = 0;
  uint32_t newest = newest_serial(level.f.instances(type_id::MenuElement));
  FrameObject& mother = level.first(type_id::Mother);
  heap.expect_passes_allocate_nothing(level, pass, 600, [&](int) {
    caught = caught || level.value(mother, alt::Mother::move1) == special_state::hunter_grabbed;
    opened += newly_made(level.f.instances(type_id::MenuElement), newest);
    return 0;
  });
  EXPECT_GE(opened, 1) << "a line was shown during the counted passes";
  EXPECT_TRUE(level.flag(level_flag::noise_hunt)) << "the hunt still runs";
  EXPECT_TRUE(caught) << "the passes reach the catch";
}

}  // namespace

namespace forest_demo_room_test {

// The demo's clearing machine arena ("wood" "37+"): the room start builds the machine and switches
// the set piece on. The protagonist arrives at the door on the floor of the bottom row and the
// camera follows it there, so it stays in the room: the machine is built once and waits, its life
// box parked off the arena until the fight opens.
TEST(ForestDemoRoom, TheArenaBuildsTheMachineAndKeepsItWaiting) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "11,wood,37+,1,1", 240);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "37+");
  EXPECT_EQ(level.global(global_value::level_started), 1) << "no reload since the arrival";
  EXPECT_FALSE(level.scene().has("exit_dir"));
  EXPECT_GT(level.first(type_id::Mother).exact_x, 3400) << "still at the door";
  EXPECT_TRUE(level_flag_on(level.f, level_flag::blade_machine));
  std::vector<FrameObject*> machines;
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (level.value(*n, alt::NPC::type) == -500) machines.push_back(n);
  }
  ASSERT_EQ(machines.size(), 1u);
  EXPECT_EQ(machines[0]->exact_x, -200);
  EXPECT_EQ(machines[0]->exact_y, 0);
  EXPECT_EQ(level.all(type_id::BossPart).size(), 73u);
}

// Past the arena's line the boss scene plays through the engine, its keys open the fight and the
// machine runs its behaviours.
void enter_arena_and_open_the_fight(level_test::LevelFixture& level) {
  level.step();
  enter_on_a_laid_floor(level, "11,wood,37+,1,1", "37+", 2064, 1800, 30);
  level.run(400);
}

TEST(ForestDemoRoom, TheBossSceneOpensTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_arena_and_open_the_fight(level);
  EXPECT_EQ(level.story().get_number("forest_carver"), 1);
  EXPECT_GE(level.scene().get_number("act"), 3) << "the attack cycle runs";
  EXPECT_GT(level.scene().get_number("behave"), 0) << "a behaviour is drawn";
  EXPECT_FALSE(level.scene().has("start")) << "the countdown has ended";
  EXPECT_FALSE(level.scene().has("fanny")) << "the front parts are shown";
  EXPECT_EQ(level.global(global_value::level_started), 1);
  EXPECT_TRUE(level_flag_on(level.f, level_flag::blade_machine));
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (level.value(*n, alt::NPC::type) == -500) { EXPECT_NE(n->exact_x, -200) << "the life box rides the core"; }
  }
}

// The fight at work allocates nothing once it has settled, though it spawns enemies all along:
// the track, the behaviours drawn in turn, the blades and the body's throws.
TEST(ForestDemoRoom, ASettledFightPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_arena_and_open_the_fight(level);
  int pass = 0;
  bool seen[5] = {};  // behaviours 1 to 4 (the callback runs inside the counted pass)
  int spawns = 0;
  uint32_t newest = newest_serial(level.f.instances(type_id::NPC));
  heap.expect_passes_allocate_nothing(level, pass, 900, [&](int) {
    const int b = static_cast<int>(level.scene().get_number("behave"));
    if (b >= 1 && b <= 4) seen[b] = true;
    spawns += newly_made(level.f.instances(type_id::NPC), newest);
    return 0;
  });
  EXPECT_GE(spawns, 1) << "an enemy was spawned during the counted passes";
  EXPECT_GE(std::count(std::begin(seen), std::end(seen), true), 2) << "the passes run more than one behaviour";
  EXPECT_TRUE(level_flag_on(level.f, level_flag::blade_machine)) << "the fight still runs";
}

}  // namespace
