#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace area09_fortress_demo_room_test {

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

// Up to the beast and through its opening, into the body fight.
void walk_into_the_body_fight(LevelFixture& level) {
  walk_up_to_the_beast(level);
  for (int i = 0; i < 600 && level.scene().get_number("me-behave1") != 1; ++i) level.step();
  ASSERT_EQ(level.scene().get_number("me-behave1"), 1) << "the opening has ended";
}

// The hit box of core n (1..3), or none.
FrameObject* core_box(LevelFixture& level, int n) {
  for (FrameObject* o : level.all(type_id::NPC)) {
    if (!o->is_destroyed() && level.value(*o, alt::NPC::type) == beast_box::core && level.value(*o, alt::NPC::variable) == n) {
      return o;
    }
  }
  return nullptr;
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

// As its trigger asks for the fight the room saves a checkpoint, as the storm room saves one before
// its fights: the record is of this room and holds no ask, so a game continued or tried again
// from it comes in by the door and raises the beast only past the trigger again, while the game
// that saved it fights on.
TEST(FortressDemoRoom, TheTriggerSavesACheckpointOfTheRoomThatHoldsNoAskForTheFight) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_up_to_the_beast(level);
  Hashtable saved(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(saved.load("./data/point")) << "no checkpoint: " << level.log();
  EXPECT_EQ(saved.get_string("file"), "5+");
  EXPECT_FALSE(saved.has("seltrine_demo"));
  EXPECT_EQ(level.story().get_number("seltrine_demo"), 1);
  level.run(5);
  EXPECT_TRUE(beast_boss_on(level.f));
}

// Passes of the body fight, the protagonist kept from harm, the allocations of each pass counted
// when asked.
struct FightPasses {
  LevelFixture& level;
  level_test::HeapCount& heap;

  uint64_t pass(bool counted) {
    level.value(level.first(type_id::Mother), alt::Mother::invincible) = -100;
    if (!counted) {
      level.step();
      return 0;
    }
    const size_t recorded = level.sounds().capacity();
    uint64_t n = heap.of([&] { level.step(); });
    if (level.sounds().capacity() != recorded) n -= 1;  // the fixture's record of the sounds grew
    return n;
  }
  // One attack, started when none runs, as the chooser would, and run until it ends; returns what
  // its passes allocated. The attack's first pass sets it up: the pillar attacks write their list
  // of heights into the shared scratch list, which other groups leave holding a number, so that
  // pass may make the list's text again. The passes after it are counted.
  uint64_t attack(int n, bool counted) {
    for (int i = 0; i < 400 && level.scene().get_number("me-move1") != 0; ++i) pass(false);
    level.scene().set_double("me-move1", n);
    pass(false);
    uint64_t made = 0;
    for (int i = 0; i < 700 && level.scene().get_number("me-move1") != 0; ++i) made += pass(counted);
    EXPECT_EQ(level.scene().get_number("me-move1"), 0) << "attack " << n << " ends";
    return made;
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
  for (int i = 0; i < 600 && level.scene().get_number("me-behave1") != 1; ++i) fight.pass(false);
  ASSERT_EQ(level.scene().get_number("me-behave1"), 1) << "the opening has ended";
  ASSERT_GT(heap.of([] { (void)std::make_unique<std::string>(64, 'x'); }), 0u) << "the hooks see the heap";
  // A first round of every attack sizes the pools and caches. The rain's blobs may hatch walkers,
  // new enemies that register: it runs in that round only.
  for (int n = 1; n <= 7; ++n) fight.attack(n, false);
  // Storage shared by the whole process (the grid's cells, the lists' indexes, the pools) may
  // still reach a new size in a later run; an attack whose passes allocate each time never
  // settles. The spray's drops fly out of the arena into grid cells no object has entered yet,
  // whose storage the runtime's grid makes as they come: a spray may still make a few, never one
  // a pass (it runs some 300 passes).
  struct Settles {
    int attack;
    uint64_t grid_growth;  // allocations a run may still make
  };
  const Settles attacks[] = {{1, 0}, {2, 8}, {3, 0}, {4, 0}, {6, 0}, {7, 0}};
  std::string where;
  for (const Settles& a : attacks) {
    uint64_t made = fight.attack(a.attack, true);
    for (int run = 1; run < 8 && made > a.grid_growth; ++run) made = fight.attack(a.attack, true);
    if (made > a.grid_growth) where += " attack " + std::to_string(a.attack) + ": " + std::to_string(made);
  }
  EXPECT_EQ(where, "") << "a settled pass of the fight allocates";
  EXPECT_TRUE(beast_boss_on(level.f));
  EXPECT_EQ(level.scene().get_number("me-behave1"), 1);
}

// The beast's core 1 rides on its body, beyond the wall box at "me-center" (x 1856) that stops the
// protagonist, and the barrier hurts him more than 610 px right of the view's left edge; the arm
// gun's standard shot flies 324 px. In the storm room the camera's limits keep the view's middle on
// the wall's line when the beast rises, and the demo room holds it there: from the furthest place
// the barrier spares, facing the beast, the gun's shots reach core 1 and take its health down.
TEST(FortressDemoRoom, FromBeforeTheBarrierTheArmGunsShotsReachTheBeastsFirstCore) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_into_the_body_fight(level);
  FrameObject& mother = level.first(type_id::Mother);
  FrameObject& view = level.first(type_id::ViewAnchor);
  const double half_view = global_number(level.f, global_value::view_width) * 0.5;
  EXPECT_EQ(view.exact_x, level.scene().get_number("me-center") - half_view) << "the view centred on the wall's line";
  const double barrier = view.exact_x + 610;
  for (int i = 0; i < 300 && mother.exact_x + 8 <= barrier; ++i) level.step(control_bit::right);
  FrameObject* core1 = core_box(level, 1);
  ASSERT_NE(core1, nullptr);
  for (int i = 0; i < 120; ++i) level.step(i % 10 < 4 ? control_bit::button_40 : 0);
  EXPECT_LT(level.value(*core1, alt::NPC::health), 800) << "standing at x " << mother.exact_x;
}

int live_count(LevelFixture& level, int type) {
  int n = 0;
  for (FrameObject* o : level.all(type)) n += o->is_destroyed() ? 0 : 1;
  return n;
}

// Beaten, the beast holds the protagonist in the middle of the view; in the storm room only its
// closing scene lets him go, whose "goroom" switches the fight off, clears the scene keys and
// leaves the room with his health full. The demo room ends its fight with the same scene: it
// loads afresh at door 17 (x 1320), he walks again, and the fight is not asked for again.
TEST(FortressDemoRoom, TheBeatenBeastsClosingSceneLetsTheProtagonistGoAndTheFightIsOver) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_up_to_the_beast(level);
  for (const char* scene : {"darkbattle3", "darkbattle3end"}) ASSERT_TRUE(write_placeholder_scene(".", scene));
  for (int i = 0; i < 600 && level.scene().get_number("me-behave1") != 1; ++i) level.step();
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (level.value(*n, alt::NPC::type) == beast_box::core) level.value(*n, alt::NPC::health) = 0;
  }
  for (int i = 0; i < 1200 && level.scene().get_number("me-behave1") != 11; ++i) level.step();
  ASSERT_EQ(level.scene().get_number("me-behave1"), 11) << "the climbing fight";
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (level.value(*n, alt::NPC::type) == beast_box::climber) level.value(*n, alt::NPC::health) = 0;
  }
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 40;
  for (int i = 0; i < 10 && level.scene().get_number("me-behave1") != 12; ++i) level.step();
  ASSERT_EQ(level.scene().get_number("me-behave1"), 12) << "the beast is beaten";
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 1) << "the defeat holds him";
  FrameObject& location = level.first(type_id::LocationObject);
  // The bubble the fight opened with would hold the scene's clock until a player moves it on; the
  // fixture has no dialogue file to lay it out, so it is put away here.
  for (FrameObject* box : level.all(type_id::MenuElement)) box->destroy();
  for (int i = 0; i < 1500 && level.scene().has("me-behave1"); ++i) level.step();
  level.run(60);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "5+");
  EXPECT_FALSE(level.scene().has("me-behave1")) << "the room loaded afresh";
  EXPECT_EQ(live_count(level, type_id::BossPart), 0);
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_NEAR(mother.exact_x, 1320, 40) << "at door 17";
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health), 100);
  EXPECT_NE(level.value(mother, alt::Mother::cutscene), 1) << "still held for the scene";
  EXPECT_EQ(level.story().get_number("seltrine_demo"), 2);
  // He walks again, past the trigger, and the beast does not rise a second time.
  const double from = mother.exact_x;
  for (int i = 0; i < 240; ++i) level.step(control_bit::right);
  EXPECT_GT(mother.exact_x, from + 300);
  level.run(120);
  EXPECT_FALSE(beast_boss_on(level.f));
  EXPECT_FALSE(level.scene().has("me-start"));
}

// The trigger's story key asks for the beast's fight in its own room only: another room of the
// fortress, entered with the key set, raises no beast.
TEST(FortressDemoRoom, TheBeastRisesInItsOwnRoomOnly) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.step();
  level.story().set_double("seltrine_demo", 1);
  area_test::enter_demo_room(level, "12,veldraneb,19+,1,1", 60);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "19+");
  level.run(120);
  EXPECT_FALSE(beast_boss_on(level.f));
  EXPECT_FALSE(level.scene().has("me-start"));
  EXPECT_EQ(live_count(level, type_id::BossPart), 0);
}

// While the fight holds the view its left edge is the arena's wall: walking left, the protagonist
// stops short of it and stays in the room with the fight.
TEST(FortressDemoRoom, TheHeldViewsLeftEdgeKeepsTheProtagonistInTheArena) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_into_the_body_fight(level);
  FrameObject& mother = level.first(type_id::Mother);
  const double left_edge = level.first(type_id::ViewAnchor).exact_x;
  for (int i = 0; i < 240; ++i) {
    level.value(mother, alt::Mother::invincible) = -100;
    level.step(control_bit::left);
  }
  EXPECT_GE(mother.exact_x, left_edge + 16);
  EXPECT_TRUE(beast_boss_on(level.f));
  EXPECT_EQ(level.scene().get_number("me-behave1"), 1);
  EXPECT_NE(core_box(level, 1), nullptr) << "the room loaded again";
}

// Thrown past the held view's left edge in the middle of the fight, the protagonist leaves the
// room, which loads afresh without the beast; the trigger's key asks for the fight again and it is
// set up anew, its three cores whole.
TEST(FortressDemoRoom, ARoomLoadedAfreshInTheMiddleOfTheFightRaisesTheBeastAgain) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  walk_into_the_body_fight(level);
  level.value(*core_box(level, 1), alt::NPC::health) = 0;
  level.run(5);
  ASSERT_TRUE(level.scene().has("me-deadcore1"));
  // The room loads again in the middle of the fight, as it does when the protagonist is thrown
  // past the held view's edge.
  area_test::enter_demo_room(level, "11,veldraneb,5+,1,1", 1);
  for (int i = 0; i < 300 && !beast_boss_on(level.f); ++i) level.step();
  ASSERT_TRUE(beast_boss_on(level.f)) << "the fight was not asked for again";
  level.run(5);
  EXPECT_FALSE(level.scene().has("me-deadcore1"));
  EXPECT_EQ(level.scene().get_number("me-behave1"), 0) << "the opening plays again";
  std::vector<double> cores;
  for (int n = 1; n <= 3; ++n) cores.push_back(core_box(level, n) == nullptr ? 0 : level.value(*core_box(level, n), alt::NPC::health));
  EXPECT_EQ(cores, (std::vector<double>{800, 350, 200}));
}

// The launch room's scene plays where the protagonist walks past x 570 and leads on to the
// control room, whose scene plays on arrival.
TEST(FortressDemoRoom, TheLaunchRoomsSceneLeadsToTheControlRoom) {
  LevelFixture level(LevelStart::game);
  level.step();
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_launchroom1"));
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_tavik"));
  area_test::enter_demo_room(level, "12,veldraneb,19+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "19+");
  for (int i = 0; i < 300 && !level.story().has("rocketcontrol"); ++i) level.step(control_bit::right);
  ASSERT_TRUE(level.story().has("rocketcontrol")) << "stopped at x " << level.first(type_id::Mother).exact_x;
  for (int i = 0; i < 400 && level.text(location, alt::LocationObject::room) != "20+"; ++i) level.step();
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "20+");
  level.run(5);
  EXPECT_EQ(level.story().get_number("-tavik_eastcon"), 1);
}

}  // namespace
