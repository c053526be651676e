// The pit "41+": the set-up once on the story step, the rising floor carrying the companion's
// actor, the clock's beats (also across a long update), the rock wall's laps, the exit at the top.

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace pit_descent_test {

// Drives the whole room update, not single functions, and looks at the results through the scene
// keys, the globals and the placed objects.
struct Shaft : area06_test::MountainRoom {
  Shaft() : MountainRoom("41+") {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
  }
  // Time moves on before the room runs, because the timers for bubbles, goo and the wall compare
  // against total_time.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      f.total_time += dt();
      run();
    }
  }
  // The room as the set-up leaves it, at the clock `bossy`.
  void climbing(double bossy) {
    story().set_double_if_absent("-omega_controller", 1);
    scene().set_double_if_absent("bossy", 0);
    pass();
    scene().set_double("bossy", bossy);
    // The set-up switches the ride on; it is switched off again so that later passes test the pit
    // without it.
    set_boat_ride_on(f, false);
  }
  double key(const char* k) { return scene().get_number(k); }
  int effects_of(double kind) {
    int n = 0;
    // Destroyed sprites can still be in the list, so they are left out of the count.
    for (FrameObject* e : all(type_id::Effects)) n += !e->is_destroyed() && value(*e, alt::Effects::type) == kind ? 1 : 0;
    return n;
  }
  // Finds a marker by the same pair of values as marker_is in the room's code, and gives null if
  // there is none.
  FrameObject* marker(double mark) {
    for (FrameObject* b : all(type_id::ObstacleBox)) {
      if (value(*b, alt::ObstacleBox::wall_id) == omega_ride::floor_marker && value(*b, alt::ObstacleBox::elevator_number) == mark) return b;
    }
    return nullptr;
  }
};

TEST(PitDescent, TheSetUpRunsOnceOnStepOneAndTheClockOnlyAtTwo) {
  // A step of -1 stands for a story without the key.
  for (double step : {-1.0, 1.0, 2.0, 3.0}) {
    Shaft s;
    if (step >= 0) s.story().set_double_if_absent("-omega_controller", step);
    s.story().set_double_if_absent("pitbat", 1);
    s.story().set_double_if_absent("subtractive", 0);
    s.scene().set_double_if_absent("bossy", 50);
    Sprite* actor = s.place(type_id::Demo, 10, 10);
    s.pass();
    const bool set_up = step == 1;
    EXPECT_EQ(s.effects_of(effect_kind::goo_emitter), set_up ? 12 : 0) << step;
    EXPECT_EQ(s.story().has("pitbat"), !set_up);
    EXPECT_EQ(boat_ride_on(s.f), set_up);
    // The clock starts at 50. Step 1 resets it to 0 and then adds a tick, step 2 only adds the
    // tick, and the other steps leave it alone.
    EXPECT_NEAR(s.key("bossy"), set_up ? 1 : step == 2 ? 51 : 50, 1e-9) << step;
    if (!set_up) continue;
    EXPECT_EQ(s.story().get_number("-omega_controller"), 2);
    EXPECT_FALSE(s.story().has("party")) << "set only where it exists";
    EXPECT_EQ(s.story().get_number("subtractive"), 15);
    EXPECT_TRUE(s.scene().has("make_controller"));
    EXPECT_FALSE(s.scene().has("section")) << "the ride's keys are set only where they exist";
    EXPECT_EQ(actor->exact_x, 680);
    EXPECT_EQ(actor->exact_y, 2784);
    ASSERT_NE(s.marker(0), nullptr);
    ASSERT_NE(s.marker(1), nullptr);
    EXPECT_EQ(s.effects_of(omega_ride::floor_sprite), 1);
    std::vector<double> rows;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == effect_kind::goo_emitter) rows.push_back(value(*e, alt::Effects::variable));
    }
    // Each emitter needs its own column number, as move_emitters multiplies it by the column
    // width.
    EXPECT_EQ(rows, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    s.pass();
    EXPECT_EQ(s.effects_of(effect_kind::goo_emitter), 12) << "not again";
  }
}

TEST(PitDescent, TheFloorRisesToTheTopCarryingOnlyTheCompanionsActor) {
  Shaft s;
  Sprite* companion = s.place(type_id::Demo, 0, 0);
  Sprite* other = s.place(type_id::Demo, 0, 0);
  // Only an actor with id 2 is carried by the floor.
  s.value(*companion, alt::Demo::id) = 2;
  s.climbing(50);
  other->set_y(2000);  // above the floor
  // Sixty updates make one second, in which the floor rises 25 pixels. They also take the clock
  // from 50 to 110, past the tick at which the actor is removed.
  s.pass(60);
  FrameObject* floor = s.marker(0);
  EXPECT_NEAR(s.value(*floor, alt::ObstacleBox::home_y), 2784 - 25, 1e-6);
  EXPECT_EQ(companion->exact_y, 2759);
  EXPECT_EQ(other->exact_y, 2000);
  EXPECT_EQ(s.value(*companion, alt::Demo::destroy), 1) << "past 100";
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::slidey), 2520) << "the camera's lowest";
  // Just short of the stop at 576: the first pass goes to about 575.78 and the second must not
  // move it further.
  s.value(*floor, alt::ObstacleBox::home_y) = 576.2;
  s.pass(2);
  EXPECT_LT(s.value(*floor, alt::ObstacleBox::home_y), 576);
  EXPECT_GT(s.value(*floor, alt::ObstacleBox::home_y), 575);
  // Near the top the floor's height less 96 is about 480, well above the 2520 limit, so the camera
  // now follows the floor exactly.
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::slidey), s.value(*floor, alt::ObstacleBox::home_y) - 96);
}

TEST(PitDescent, TheQuakeAndTheRockWallStartOnTheirBeatsAlsoAcrossALongUpdate) {
  const struct {
    double from, to;
    // Each pass adds a tick, so the room sees from + 1 and to + 1. The pair 795 and 812 is seen as
    // 796 and 813, which steps over the entire quake band, while 811 and 820 lie after it and must
    // do nothing.
    bool quake, wall;
  } cases[] = {{799, 800, true, false}, {795, 812, true, false}, {811, 820, false, false}, {929, 930, false, true}, {925, 945, false, true}};
  for (const auto& c : cases) {
    Shaft s;
    s.scene().set_double_if_absent("shaker", 400);
    s.climbing(c.from);
    // Records the earlier clock value. The shaker and rswap1 are then put back, so what is checked
    // comes from the second pass alone.
    s.pass();
    s.scene().set_double("shaker", 400);
    s.scene().remove("rswap1");
    s.scene().set_double("bossy", c.to);
    s.pass();
    EXPECT_EQ(s.key("shaker") < 400, c.quake) << c.from << " -> " << c.to;
    EXPECT_EQ(s.scene().has("rswap1"), c.wall) << c.from << " -> " << c.to;
  }
}

TEST(PitDescent, TheRockWallKeepsOnlyWhatTouchesItsWallAndStopsAfter28Laps) {
  Shaft s;
  s.climbing(1000);
  s.scene().set_double_if_absent("rswap1", 1280);
  s.scene().set_double_if_absent("rswap2", 0);
  Sprite* prop = s.place(type_id::RoomProp, 1270, 100, level_layer::front);
  // Moves the time far enough on for the wall's 0.05 second timer to be due.
  s.f.total_time = 10;
  s.pass();
  EXPECT_NEAR(s.key("rswap1"), 1280 - 1600.0 / 60, 1e-9);
  EXPECT_EQ(prop->exact_x, 1270 - 1280 + 5120) << "moved a screen left, wrapped round the props' span";
  EXPECT_EQ(s.global(global_value::scratch_counter), 3) << "two dusts and a rock, row by row";
  int kept = 0;
  // A resize of -300 marks the dust and -500 the rock, so this one test covers both.
  for (FrameObject* e : s.all(type_id::Effects)) kept += !e->is_destroyed() && value(*e, alt::Effects::resize) <= -300 ? 1 : 0;
  EXPECT_EQ(kept, 0) << "no SolidWall: the dust and the rock vanish";
  // One update takes the line from 10 to about -16.7, which ends the lap: 2560 is added, the lap
  // is counted and the prop's flag is cleared.
  s.scene().set_double("rswap1", 10);
  s.pass();
  EXPECT_NEAR(s.key("rswap1"), 10 - 1600.0 / 60 + 2560, 1e-9);
  EXPECT_EQ(s.key("rswap2"), 1);
  EXPECT_EQ(s.value(*prop, alt::RoomProp::target), 0);
  // At 28 laps the room no longer moves the line, so it must read the same after another pass.
  s.scene().set_double("rswap2", 28);
  const double line = s.key("rswap1");
  s.pass();
  EXPECT_EQ(s.key("rswap1"), line);
}

TEST(PitDescent, AtTheTopTheExitSceneStartsAndWalksHimOut) {
  Shaft s;
  s.climbing(50);
  // The room writes behave2 only where it exists, so the test has to create it.
  s.scene().set_double_if_absent("behave2", 0);
  s.place(type_id::Gadget, 0, 0);
  s.value(s.first(type_id::Gadget), alt::Gadget::kind) = gadget_kind::roadblock;
  // The exit needs the anchor's health above 0. For the same reason the ceiling is moved away
  // below, since touching it would set that health to 0.
  s.value(s.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  s.marker(1)->set_y(-200);  // where the protagonist's code keeps the ceiling, above the view
  s.mother->set_y(700);
  s.pass();
  EXPECT_NE(s.key("behave2"), 2) << "below the exit line";
  // The exit line is at 628: 700 is still below it, 620 is past it.
  s.mother->set_y(620);
  s.value(*s.mother, alt::Mother::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 1);
  EXPECT_EQ(s.key("behave2"), 2);
  EXPECT_NE(s.marker(34534), nullptr) << "the exit ledge";
  // One update at 400 pixels a second adds about 6.7, taking him from 1310 past the mark at 1312.
  s.value(*s.mother, alt::Mother::x) = 1310;
  s.pass();
  EXPECT_EQ(s.key("cutscene"), 995);
}

TEST(PitDescent, TheFloorProbeReportsContactAndLeavesTheProtagonistWhereHeStands) {
  Shaft s;
  s.climbing(5);
  // Ten pixels above the floor's height, the 16-pixel probe reaches 2790 and so touches the floor
  // sprite.
  s.mother->set_position(640, 2784 - 10);
  s.pass();
  EXPECT_EQ(s.global(global_value::scratch_amount), 1);
  EXPECT_EQ(s.mother->exact_y, 2784 - 10);
}

}  // namespace
