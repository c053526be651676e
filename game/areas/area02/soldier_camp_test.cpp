// The soldier camp of room "18+": the soldiers by story position, the lift, the box puzzle's
// deliveries and speed stages, a whole winnable run, and the puzzle's two ends; on a bare Level
// whose room string the test sets.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/soldier_camp.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace soldier_camp_test {

namespace E = alt::Effects;

struct Camp : level_test::LevelFixture {
  // The camp entered at this story position (the soldiers and the lift made in the first pass).
  explicit Camp(double village17) : LevelFixture(level_test::LevelStart::bare) {
    // Their own objects: the shared default stands in for every absent type alike.
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 0, 0);
    FrameObject& location = *place(type_id::LocationObject, 0, 0);
    text(location, alt::LocationObject::area) = "desert";
    text(location, alt::LocationObject::room) = "18+";
    global(global_value::level_started) = 0;
    mother = place(type_id::Mother, 100, 600);
    place(type_id::Tavik, 100, 600);
    story().set_double_if_absent("village17", village17);
    pass();
    global(global_value::level_started) = 1;
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section2_room_events);
      commit();
    }
  }
  FrameObject& lift() { return *soldier_camp::lift(f); }
  FrameObject& carrier() { return *soldier_camp::carrier(f); }
  double& phase() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer2); }
  double& phase_clock() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::scene_counter); }
  double key(const char* k) { return story().get_number(k); }
  void hit_switch() { text(first(type_id::Tavik), alt::Tavik::interact) = "3,roadblock"; }
  // What the camp's story scene leaves when the puzzle starts.
  void start_puzzle(const char* sequence = "1,7,5,9,1,9,5,5,6,3,0,8") {
    for (const char* k : {"desertpuzzle2", "desertpuzzle3", "des", "des2", "des4", "des5"}) story().set_double_if_absent(k, 0);
    story().set_string_if_absent("desertpuzzle", sequence);
    phase() = static_cast<int>(PuzzlePhase::to_lift);
    text(carrier(), alt::Demo::animation) = "Walk";
  }
  // The carrier about to drop box n (already picked up) with the lift standing at a floor.
  void about_to_drop(int box, double floor) {
    story().set_double("desertpuzzle2", box);
    phase() = static_cast<int>(PuzzlePhase::carrying);
    carrier().set_x(1696);
    value(lift(), E::variable) = floor;
    lift().set_y(soldier_camp::floor_y(floor));
  }
  int texts(double id) {
    int n = 0;
    for (FrameObject* m : all(type_id::MenuElement)) n += value(*m, alt::MenuElement::text_id) == id ? 1 : 0;
    return n;
  }
  int effects(int kind) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += value(*e, E::type) == kind && !e->is_destroyed() ? 1 : 0;
    return n;
  }
  Sprite* mother = nullptr;
};

TEST(SoldierCamp, PlacesItsSoldiersByTheStoryPosition) {
  struct Case {
    double village17;
    double carrier_x;
    int actors;
  } cases[] = {{20, 512, 3}, {26, 1634, 3}, {25, 0, 0}, {28, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.village17);
    Camp t(c.village17);
    EXPECT_EQ(static_cast<int>(t.all(type_id::Demo).size()), c.actors);
    if (c.actors > 0) {
      EXPECT_EQ(t.carrier().exact_x, c.carrier_x);
    }
    EXPECT_EQ(t.effects(effect_kind::camp_lift), 1) << "the lift is made on every visit";
  }
}

TEST(SoldierCamp, TalkPointsComeOnceAndOnlyWhileAGadgetHasANumber) {
  for (bool numbered : {true, false}) {
    SCOPED_TRACE(numbered);
    Camp t(26);
    Sprite* g = t.place(type_id::Gadget, 900, 600);
    t.value(*g, alt::Gadget::value11) = numbered ? 3 : 0;
    t.pass(3);
    EXPECT_EQ(static_cast<int>(t.all(type_id::TriggerZone).size()), numbered ? 3 : 0);
    EXPECT_EQ(t.value(*g, alt::Gadget::value11), 0);
  }
}

// Entering from the right below 24 runs the cutscene's step and the puzzle's story point at once.
TEST(SoldierCamp, EnteringFromTheRightRaisesTheCounterTwiceInOneUpdate) {
  Camp t(20);
  t.story().set_double_if_absent("objective", 1729);
  t.mother->set_position(800, 600);
  t.pass();
  EXPECT_EQ(t.story().get_number("village17"), 25);
  EXPECT_EQ(t.key("objective"), 1730);
  EXPECT_TRUE(t.flag(level_flag::npc_scenes));
  EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 740);
}

// Past the gate the camp's cutscene starts with the counter raised to 24, but only while the world
// runs: in a hit stop the counter stays, so the cutscene is not lost.
TEST(SoldierCamp, TheCampCutsceneWaitsForTheWorldToRun) {
  for (bool world : {false, true}) {
    SCOPED_TRACE(world);
    Camp t(20);
    t.set_flag(level_flag::world, world);
    t.mother->set_position(200, 600);
    t.pass();
    EXPECT_EQ(t.story().get_number("village17"), world ? 24 : 20);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), world ? 140 : 0);
  }
}

// At night, on a puzzle never failed, the soldier friend's cutscene plays once past x 1170.
TEST(SoldierCamp, TheNightEventPlaysOnceAndNotAfterAFailedPuzzle) {
  for (bool flawed : {false, true}) {
    SCOPED_TRACE(flawed);
    Camp t(30);
    t.story().set_double_if_absent("night", 1);
    if (flawed) t.story().set_double_if_absent("flawed_boxpuzzle", 0);
    t.set_flag(level_flag::world, true);
    t.mother->set_position(1200, 600);
    t.pass();
    EXPECT_EQ(t.story().has("soldier_friend"), !flawed);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), flawed ? 0 : 1344);
    t.value(*t.mother, alt::Mother::move3) = 0;
    t.pass();
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 0) << "once";
  }
}

// A hit raises the lift a floor in 0.192 s; it rests, trembles and sinks a floor at a time; a hit
// at the top keeps it there; hits wait while the puzzle ends and nothing moves under the pause.
TEST(SoldierCamp, TheLiftRisesPerHitAndSinksBackOnItsOwn) {
  Camp t(28);
  t.hit_switch();
  t.pass(12);
  EXPECT_EQ(t.lift().exact_y, 384);
  EXPECT_EQ(t.value(t.lift(), E::variable2), 2) << "1 on arrival, and the arrival's own tick";
  EXPECT_EQ(t.key("village17"), 28);
  t.hit_switch();
  t.pass(12);
  EXPECT_EQ(t.lift().exact_y, 192);
  t.hit_switch();
  t.pass();
  EXPECT_EQ(t.lift().exact_y, 192);
  EXPECT_EQ(t.value(t.lift(), E::variable), 2) << "the target falls back to the top floor";
  EXPECT_EQ(t.value(t.lift(), E::variable2), 2);
  t.global(global_value::pause_menu_code) = pause_page::tweaks;
  t.pass(300);
  EXPECT_EQ(t.value(t.lift(), E::variable2), 2);
  t.global(global_value::pause_menu_code) = pause_page::none;
  t.pass(97);
  EXPECT_EQ(t.value(t.lift(), E::variable), 2);
  t.pass();
  EXPECT_EQ(t.value(t.lift(), E::variable), 1) << "the clock reached 100";
  int passes = 0;
  while (t.lift().exact_y != 384 && passes++ < 20) t.pass();
  EXPECT_EQ(passes, 12);
  EXPECT_EQ(t.value(t.lift(), E::variable2), 51) << "after sinking it trembles at once";
  EXPECT_EQ(t.first(type_id::Platform).exact_y, 384 + 64);
  t.phase() = static_cast<int>(PuzzlePhase::blast);
  t.hit_switch();
  t.call(soldier_camp_events);
  EXPECT_EQ(t.text(t.first(type_id::Tavik), alt::Tavik::interact), "3,roadblock");
}

TEST(SoldierCamp, MarksNameTheirFloorsRoundTheThree) {
  const int floors[] = {3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  for (int mark = 0; mark <= 9; ++mark) {
    EXPECT_EQ(soldier_camp::floor_of_mark(mark), floors[mark]) << mark;
  }
}

// Box 2's mark is 7, floor 0. A wrong drop brings the box again; a wrong drop after the warning
// blows the camp up unless it was made on the top floor.
TEST(SoldierCamp, DeliveriesScoreWarnAndFail) {
  struct Case {
    double floor;
    bool warned;
    double score;
    double next_box;
    CampComment comment;
    PuzzlePhase phase;
  } cases[] = {
      {0, false, 1, 2, CampComment::none, PuzzlePhase::dropped},
      {0, true, 1, 2, CampComment::right_anyway, PuzzlePhase::dropped},
      {2, false, -1, 1, CampComment::first_wrong, PuzzlePhase::dropped},
      {1, true, -1, 1, CampComment::none, PuzzlePhase::blast},
      {2, true, -1, 1, CampComment::wrong_at_top, PuzzlePhase::dropped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.floor << (c.warned ? " warned" : ""));
    Camp t(24);
    t.start_puzzle();
    t.about_to_drop(2, c.floor);
    if (c.warned) t.story().set_double("des2", static_cast<int>(CampComment::warning));
    t.pass();
    EXPECT_EQ(t.key("desertpuzzle3"), c.score);
    EXPECT_EQ(t.key("desertpuzzle2"), c.next_box);
    EXPECT_EQ(t.key("des2"), static_cast<int>(c.comment));
    EXPECT_EQ(t.phase(), static_cast<int>(c.phase));
    EXPECT_EQ(t.story().has("flawed_boxpuzzle"), c.score < 0);
  }
}

TEST(SoldierCamp, TheWarningComesWhenTheLiftIsOneFloorOff) {
  struct Case {
    double target;
    int box;  // marks 1, 7, 5: floors 0, 0, 1
    bool warned;
  } cases[] = {{1, 1, true}, {0, 3, true}, {2, 1, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " box " << c.box);
    Camp t(24);
    t.start_puzzle();
    t.about_to_drop(c.box, c.target);
    t.carrier().set_x(1600);
    t.pass();
    EXPECT_EQ(t.key("des2") == static_cast<int>(CampComment::warning), c.warned);
    EXPECT_EQ(t.texts(292), c.warned ? 1 : 0);
  }
}

TEST(SoldierCamp, TheCarrierSpeedsUpAfterTheThirdAndSeventhBoxAndWinsAtTwelve) {
  struct Case {
    int box;
    bool relaxed;
    double bonus;
    PuzzlePhase phase;
  } cases[] = {{3, false, 45, PuzzlePhase::dropped}, {3, true, 22.5, PuzzlePhase::dropped},
               {7, false, 90, PuzzlePhase::dropped}, {7, true, 45, PuzzlePhase::dropped},
               {12, false, 45, PuzzlePhase::success}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << (c.relaxed ? " relaxed" : ""));
    Camp t(24);
    t.start_puzzle("1,1,1,1,1,1,1,1,1,1,1,1");
    if (c.box > 3) t.story().set_double_if_absent("des3", 0);
    if (c.box > 7) t.story().set_double("des3", 1);
    t.global(global_value::challenge_flag) = c.relaxed ? 1 : 0;
    t.about_to_drop(c.box, 0);
    t.pass();
    EXPECT_EQ(t.key("des4"), c.bonus);
    EXPECT_EQ(t.phase(), static_cast<int>(c.phase));
  }
}

// A player who sends the lift to each box's floor wins with the camp's own sequence.
TEST(SoldierCamp, TheDefaultSequenceCanBeWon) {
  Camp t(24);
  t.start_puzzle();
  int passes = 0;
  for (; passes < 20000 && t.phase() != static_cast<int>(PuzzlePhase::success); ++passes) {
    const int box = static_cast<int>(t.key("desertpuzzle2"));
    const int wanted = soldier_camp::floor_of_mark(soldier_camp::box_mark(t.f, box)) - 1;
    const bool carrying = t.phase() == static_cast<int>(PuzzlePhase::carrying);
    // A hit in the update after the lift's target fell, before it moved, would park it (its
    // clock at 0): the player hits once it has moved.
    const double target = t.value(t.lift(), E::variable);
    if (carrying && target < wanted && t.lift().exact_y != soldier_camp::floor_y(target + 1)) t.hit_switch();
    t.pass();
  }
  EXPECT_EQ(t.phase(), static_cast<int>(PuzzlePhase::success));
  EXPECT_EQ(t.key("desertpuzzle3"), 12);
  EXPECT_FALSE(t.story().has("flawed_boxpuzzle"));
}

// The twelfth right drop ends the run in its own update: the second soldier's comments stop with
// it, so the success's line 299 stands alone (the speed-up line 293 is not put up under it).
TEST(SoldierCamp, TheTwelfthRightBoxShowsOnlyTheSuccessLine) {
  Camp t(24);
  t.start_puzzle("1,1,1,1,1,1,1,1,1,1,1,1");
  t.story().set_double("des3", 1);
  t.about_to_drop(12, 0);
  t.pass(3);
  EXPECT_EQ(t.phase(), static_cast<int>(PuzzlePhase::success));
  EXPECT_EQ(t.texts(299), 1);
  EXPECT_EQ(t.texts(293), 0);
}

TEST(SoldierCamp, TheBlastWipesThePuzzleAndReplaysTheCampScene) {
  Camp t(24);
  t.start_puzzle();
  t.story().set_double_if_absent("flawed_boxpuzzle", 0);
  t.phase() = static_cast<int>(PuzzlePhase::blast);
  t.pass();
  EXPECT_EQ(t.texts(297), 1);
  EXPECT_EQ(t.value(t.first(type_id::Scroll), alt::Scroll::shake), 500);
  t.pass(50);
  EXPECT_EQ(t.effects(effect_kind::camp_overlay), 1);
  EXPECT_GE(t.phase_clock(), 55);
  t.pass(180);
  EXPECT_EQ(t.phase(), 0);
  EXPECT_TRUE(t.flag(level_flag::npc_scenes));
  EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer), 100);
  EXPECT_FALSE(t.story().has("desertpuzzle"));
  EXPECT_FALSE(t.story().has("des5"));
  EXPECT_TRUE(t.story().has("flawed_boxpuzzle"));
  EXPECT_EQ(t.carrier().exact_x, 512);
}

TEST(SoldierCamp, TheSuccessShowsItsTextAndHandsOverToTheSecondScene) {
  Camp t(24);
  t.start_puzzle();
  t.phase() = static_cast<int>(PuzzlePhase::success);
  t.pass();
  EXPECT_EQ(t.texts(299), 1);
  t.pass(150);
  bool banner = false;
  for (FrameObject* m : t.all(type_id::MenuElement)) banner = banner || t.value(*m, alt::MenuElement::element_id) == -999;
  EXPECT_TRUE(banner);
  EXPECT_EQ(t.phase_clock(), 156) << "moved on to 155 when it reached 150";
  t.pass(150);
  EXPECT_EQ(t.phase(), 0);
  EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 2);
  EXPECT_TRUE(t.flag(level_flag::npc_scenes));
}

// The camp's cutscene file, as the content writes it, plays through the engine and ends, so the
// protagonist the camp walked in is handed back.
TEST(SoldierCamp, TheCampCutscenePlaceholderPlaysToItsEnd) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene scene = cutscene_test::placeholder_named("desert_soldiers_grey");
  ASSERT_EQ(scene.name, "desert_soldiers_grey");
  cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
  EXPECT_TRUE(cutscene_test::running(level));
  for (int i = 0; i < 600 && cutscene_test::running(level); ++i) cutscene_test::run(level);
  EXPECT_FALSE(cutscene_test::running(level));
}

}  // namespace
