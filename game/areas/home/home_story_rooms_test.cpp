// The village's story rooms on a Level frame built in code: the shaking house "7+", the cave ride
// "23+" (its gadgets, their debris, the cracks) and the reforestation "24+" (its trees, birds,
// backdrop montage and the figure's burst).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/home/home.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/frame.h"
#include "tools/content/scene_file_writer.h"

namespace home_story_rooms_test {

using level_test::FixtureOptions;
using level_test::LevelFixture;
using level_test::LevelStart;

// Recording has to be on for sounds_of to find anything, which is why this is the default option
// set of StoryRoom.
FixtureOptions recording() {
  FixtureOptions o;
  o.record_sounds = true;
  return o;
}

// A bare level prepared for one room of the area "house". The constructor's room key decides which
// room's events run_home_room_events runs; a test then seeds keys and values, calls pass or
// arrive, and checks what changed. Objects, keys and recorded sounds persist from pass to pass
// within one StoryRoom, so cases that must not affect each other build their own.
struct StoryRoom {
  // Has to stay the first member: members are initialised in the order of their declaration, and
  // the pointers below are filled by calls to level.place.
  LevelFixture level;
  FrameObject* location;
  FrameObject* box;
  FrameObject* scroll;
  FrameObject* anchor;
  Sprite* hero;

  explicit StoryRoom(const char* room, FixtureOptions options = recording())
      : level(LevelStart::bare, options),
        location(level.place(type_id::LocationObject, 0, 0, 10)),
        box(level.place(type_id::Mother, 400, 700)),
        scroll(level.place(type_id::Scroll, 640, 0)),
        anchor(level.place(type_id::ViewAnchor, 0, 0)),
        hero(level.place(type_id::Tavik, 400, 700)) {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = room;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::function_groups_active, true);
    level.set_flag(level_flag::spawn_groups_active, true);
    level.set_flag(level_flag::world, true);
    // A room already entered is the default, so a plain pass does not run the entry steps;
    // arrive() lowers this for a single pass.
    level.global(global_value::level_started) = 1;
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    // Sound effects on. A test that wants them off has to overwrite the key with set_double, since
    // set_double_if_absent would leave this 1 in place.
    level.scene().set_double_if_absent("basefx_vol", 1);
  }
  // One pass, begun as the runtime's step begins one: what was destroyed before it has left the lists.
  void pass() {
    level.f.flush_destroyed();
    level.f.frame_counter += 1;
    // One pass is a sixtieth of a second, which is why the tests write a rate per second as 20.0 /
    // 60 or 1600.0 / 60 for a single pass.
    level.f.total_time += 1.0 / 60;
    level.call(run_home_room_events);
    level.commit();
  }
  // Runs one pass as the room's entry and restores the flag, so that the passes after it are
  // ordinary ones.
  void arrive() {
    level.global(global_value::level_started) = 0;
    pass();
    level.global(global_value::level_started) = 1;
  }
  // Counts live objects that satisfy the predicate. Something destroyed during a pass stays listed
  // until the next pass flushes it, so the check here makes it count as gone at once.
  template <class Keep>
  int count(int type, Keep keep) {
    int n = 0;
    for (FrameObject* o : level.all(type)) n += !o->is_destroyed() && keep(*o);
    return n;
  }
  int effects_of(double kind) {
    return count(type_id::Effects, [&](FrameObject& e) { return level.value(e, alt::Effects::type) == kind; });
  }
  // Counts over the whole recording, not the last pass: the totals keep growing for as long as the
  // StoryRoom lives.
  int sounds_of(int sound) {
    int n = 0;
    for (const auto& s : level.sounds()) n += s.sound == sound;
    return n;
  }
  std::string request() { return level.text(*location, alt::LocationObject::room_change_request); }
};

// --- the crawl past the villagers ---

struct Crawl : StoryRoom {
  // These initialisers run after the StoryRoom base is complete, so the level they place into
  // already exists.
  FrameObject* talker = level.place(type_id::Demo, 3900, 500);
  FrameObject* ache = level.place(type_id::Demo, 4100, 500);
  // Sets the story to the crawl's step, 10, and puts both the box and the hero at x. The animation
  // is stopped so that the frame changes when a test forces it, which makes each noise deliberate.
  explicit Crawl(double x) : StoryRoom("2+") {
    level.story().set_double_if_absent("village17", 10);
    level.value(*talker, alt::Demo::id) = 26;
    level.value(*ache, alt::Demo::id) = 27;
    box->set_x(x);
    hero->set_x(x);
    hero->set_animation("Crawl");
    hero->stop_animation();
  }
  // Puts up a line spoken by actor 26. Whether the group counts as attentive depends on the text
  // id: 198 gets him caught, while 195 is the laugh that covers the noise.
  FrameObject* say(double text_id) {
    FrameObject* b = level.place(type_id::MenuElement, 0, 0, 8);
    level.value(*b, alt::MenuElement::text_id) = text_id;
    level.value(*b, alt::MenuElement::element_id) = 1;
    level.value(*b, alt::MenuElement::speaker) = 26;
    return b;
  }
  double clock() { return level.value(*anchor, alt::ViewAnchor::scene_timer); }
};

TEST(StreetCrawl, ANoiseGetsHimCaughtOnlyWhileTheGroupIsAttentive) {
  const struct {
    const char* what;
    double x;
    double bubble;  // 0: none shown
    double lines;
    bool caught;
  } cases[] = {
      {"a line is being spoken", 3700, 198, 1, true},
      {"no line shown", 3700, 0, 1, false},
      {"the group laughs", 3700, 195, 1, false},
      {"past the safe point", 4540, 198, 1, false},
      {"the fifth line: never safe", 3700, 0, 5, true},
      {"too far back to be heard", 3500, 198, 1, false},
  };
  // Each case forces noisy frame 1 for one pass. The noise and the catch are separate results: at
  // 4540 the sound plays and nothing follows, at 3500 it does not even play, the limit being 3584.
  for (const auto& c : cases) {
    Crawl r(c.x);
    if (c.bubble != 0) r.say(c.bubble);
    r.level.value(*r.anchor, alt::ViewAnchor::scene_timer2) = c.lines;
    // Starting at 100 leaves the clock far short of 700, so a reading of 700 or more means that
    // the caught sequence has begun.
    r.level.value(*r.anchor, alt::ViewAnchor::scene_timer) = 100;
    r.hero->force_frame(1);
    r.pass();
    EXPECT_EQ(r.sounds_of(49), c.x >= 3584 ? 1 : 0) << c.what;
    EXPECT_EQ(r.clock() >= 700, c.caught) << c.what;
    EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), c.caught ? 1 : 0) << c.what;
  }
}

// Frames 1 and 5 each have their own memory of having been heard. Four passes on frame 1 give one
// sound, frame 5 gives the second, and the return to frame 1 the third, because leaving a frame
// makes it count as new again.
TEST(StreetCrawl, AHeldFrameIsHeardOnceAndFrameFiveAgain) {
  Crawl r(4540);  // safe, so the crawl goes on
  r.hero->force_frame(1);
  for (int i = 0; i < 4; ++i) r.pass();
  EXPECT_EQ(r.sounds_of(49), 1);
  r.hero->force_frame(5);
  r.pass();
  r.hero->force_frame(1);
  r.pass();
  EXPECT_EQ(r.sounds_of(49), 3);
}

TEST(StreetCrawl, CaughtSequenceEndsBackAtTheStart) {
  Crawl r(3700);
  r.say(198);
  r.level.value(*r.anchor, alt::ViewAnchor::scene_timer) = 100;
  r.hero->force_frame(1);
  r.pass();
  ASSERT_EQ(r.clock(), 700);
  EXPECT_EQ(r.effects_of(effect_kind::alert_mark), 2);
  EXPECT_EQ(r.level.text(*r.talker, alt::Demo::animation), "Group");
  EXPECT_EQ(r.level.text(*r.ache, alt::Demo::animation), "Sitting");
  // The sequence is over when the story key leaves 10; the bound of 200 passes keeps a sequence
  // that does not end from hanging the test.
  for (int i = 0; i < 200 && r.level.story().get_number("village17") == 10; ++i) r.pass();
  EXPECT_EQ(r.level.story().get_number("village17"), 8);
  EXPECT_EQ(r.sounds_of(51), 1) << "the villagers' line once";
  EXPECT_EQ(r.box->exact_x, 5469);
  EXPECT_EQ(r.box->exact_y, 192);
  // The actor is asked to go through its own value, so the test reads that request and not
  // is_destroyed().
  EXPECT_EQ(r.level.value(*r.talker, alt::Demo::destroy), 1);
  EXPECT_EQ(r.clock(), 0);
  // Every listed bubble with this text is counted, whatever its state, so a second opening of the
  // line during the sequence would show.
  int caught_lines = 0;
  for (FrameObject* b : r.level.all(type_id::MenuElement)) caught_lines += r.level.value(*b, alt::MenuElement::text_id) == 4020;
  EXPECT_EQ(caught_lines, 1);
}

TEST(StreetCrawl, LinesOpenWhileHeIsBehindTheGroupAndTheClockStandsBetween) {
  Crawl r(3700);
  r.pass();
  EXPECT_EQ(r.clock(), 5) << "the first count opens a line";
  ASSERT_EQ(r.level.all(type_id::MenuElement).size(), 1u);
  EXPECT_EQ(r.level.value(*r.level.all(type_id::MenuElement)[0], alt::MenuElement::text_id), 196);
  // A clock of 501 with six lines already opened is the end of a round: the actor with the ache
  // changes pose, the line count returns to 0 and the next line raises it to 1, all in the same
  // pass.
  r.level.value(*r.anchor, alt::ViewAnchor::scene_timer) = 501;
  r.level.value(*r.anchor, alt::ViewAnchor::scene_timer2) = 6;
  r.pass();
  EXPECT_EQ(r.level.text(*r.ache, alt::Demo::animation), "Sit Ache");
  EXPECT_EQ(r.level.value(*r.anchor, alt::ViewAnchor::scene_timer2), 1) << "wrapped to 0, then a new line";
  // A fresh crawl, so the clock written above cannot leak in. 4590 lies inside the stretch where
  // the clock holds its value without running on or returning to 0.
  Crawl between(4590);
  between.level.value(*between.anchor, alt::ViewAnchor::scene_timer) = 50;
  between.pass();
  EXPECT_EQ(between.clock(), 50) << "between 4578 and 4608 the clock stands still";
}

// --- the town story steps ---

TEST(StreetTown, HarrikMovesHimToTheSquareAndStartsTheScene) {
  StoryRoom r("2+");
  // The scene key is the trigger. The pass removes it together with the unrelated key beside it,
  // so nothing else kept in the scene survives this step.
  r.level.scene().set_double_if_absent("harrik", 1);
  r.level.scene().set_double_if_absent("some_other_key", 1);
  r.level.story().set_double_if_absent("sumira_out", 1);
  r.level.story().set_double_if_absent("objective", 0);
  r.pass();
  EXPECT_FALSE(r.level.scene().has("harrik"));
  EXPECT_FALSE(r.level.scene().has("some_other_key"));
  EXPECT_FALSE(r.level.story().has("sumira_out"));
  EXPECT_EQ(r.box->exact_x, 3456);
  EXPECT_EQ(r.box->exact_y, 544);
  // The scenery text has to name the same point as the box's new position, 3456 and 544.
  EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::scenery), "3456,544");
  EXPECT_EQ(r.hero->color.a, 0);
  EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), 1);
  EXPECT_EQ(r.level.story().get_number("objective"), 1742);
  EXPECT_EQ(r.level.story().get_number("sad_tavik"), 0);
  // Just the upper bound is checked; the test does not count on one particular value.
  EXPECT_LT(r.level.story().get_number("stay_safe"), 2);

  // Inserted after the first pass, since that pass empties the scene keys and would have removed
  // it before the second step could see it.
  r.level.scene().set_double_if_absent("harrik2", 1);
  r.level.story().set_string_if_absent("party", "1");
  r.pass();
  EXPECT_EQ(r.level.story().get_string("party"), "2");
  EXPECT_EQ(r.level.text(*r.anchor, alt::ViewAnchor::newsong), "mystery,4,1,,");
}

// The area includes its borders: x from 4600 to 4980 and y from 144 to 579. The first two cases
// stand on opposite corners; each of the other four misses by one pixel on one side, and there the
// story key, move3 and the objective must all stay untouched.
TEST(StreetTown, BarSceneStartsInTheBarArea) {
  const struct {
    double x, y;
    bool starts;
  } cases[] = {{4600, 144, true}, {4980, 579, true}, {4599, 300, false}, {4981, 300, false}, {4700, 580, false},
               {4700, 143, false}};
  for (const auto& c : cases) {
    StoryRoom r("2+");
    r.level.story().set_double_if_absent("kestil_bar", 1);
    r.level.story().set_double_if_absent("objective", 0);
    r.box->set_position(c.x, c.y);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("kestil_bar"), c.starts ? 2 : 1) << c.x << "," << c.y;
    EXPECT_EQ(r.level.value(*r.box, alt::Mother::move3), c.starts ? 4512 : 0) << c.x << "," << c.y;
    EXPECT_EQ(r.level.story().get_number("objective"), c.starts ? 1743 : 0);
  }
}

// Each row is one pass from a given stage. Stages 5 and 13 wait for him to be talking to her: 5
// goes to 10, and 13 to 14. Stages 10, 14 and 15 move on by one without talk. Stage 10 also shows
// the wait, as reading a sign keeps it at 10 with neither a new row nor a notice.
TEST(StreetTown, MirrowenProgressGivesRowsNoticesAndTheItem) {
  const struct {
    double stage;
    bool talking, reading;
    double after;
    const char* row;  // nullptr: the zone keeps its row
    const char* notice;
  } cases[] = {
      {5, true, false, 10, "5,3658,0,0,Mirrowen,301,1,0,0,Grelm Idle", "5,3,0,1"},
      {5, false, false, 5, "5,3658,0,0,Mirrowen,301,1,0,0,Grelm Idle", ""},
      {10, false, false, 11, "5,3660,0,0,Mirrowen,301,1,0,0,Grelm Idle", "5,11,569,0"},
      {10, false, true, 10, nullptr, ""},  // reading a sign: wait
      {12, false, false, 12, nullptr, ""},
      {13, true, false, 14, "5,3666,0,0,Mirrowen,301,1,0,0,Grelm Idle", "5,3,0,1"},
      {14, false, false, 15, "5,3671,0,0,Mirrowen,301,1,0,0,Grelm Idle", ""},
      {15, false, false, 16, "5,3671,0,0,Mirrowen,301,1,0,0,Grelm Idle", "5,11,569,0"},
  };
  for (const auto& c : cases) {
    StoryRoom r("2+");
    FrameObject* mirrowen = r.level.place(type_id::Demo, 8000, 576);
    r.level.value(*mirrowen, alt::Demo::id) = 301;
    FrameObject* zone = r.level.place(type_id::TriggerZone, 8608, 576);
    // A second zone far away, to prove that the new row goes to her zone and does not overwrite
    // the others.
    FrameObject* other = r.level.place(type_id::TriggerZone, 100, 576);
    r.level.text(*zone, alt::TriggerZone::record) = "old";
    r.level.text(*other, alt::TriggerZone::record) = "old";
    FrameObject& controls = r.level.first(type_id::ControlState);
    r.level.text(controls, alt::ControlState::notice_request) = "";
    r.level.story().set_double_if_absent("mirrowen", c.stage);
    r.level.story().set_string_if_absent("map_wuspel", "");
    // Talking is recognised by move6 holding the actor's id, here 301; a sign being read is
    // recognised by move1.
    if (c.talking) r.level.value(*r.box, alt::Mother::move6) = 301;
    if (c.reading) r.level.value(*r.box, alt::Mother::move1) = special_state::read_sign;
    r.pass();
    EXPECT_EQ(r.level.story().get_number("mirrowen"), c.after) << c.stage;
    EXPECT_EQ(r.level.text(*zone, alt::TriggerZone::record), c.row != nullptr ? c.row : "old") << c.stage;
    EXPECT_EQ(r.level.text(*other, alt::TriggerZone::record), "old") << c.stage;
    EXPECT_EQ(r.level.text(controls, alt::ControlState::notice_request), c.notice) << c.stage;
  }
}

TEST(StreetTown, TheItemIsGivenOnceAndAnOwnedOneChangesOnlyTheLine) {
  for (const double owned : {0.0, 1.0}) {
    StoryRoom r("2+");
    FrameObject* mirrowen = r.level.place(type_id::Demo, 8000, 576);
    r.level.value(*mirrowen, alt::Demo::id) = 301;
    Array* craft = r.level.place<Array>(type_id::CraftTable, 0, 0, 10);
    craft->set_double2(4, 25, 0);
    craft->set_double2(5, 25, owned);
    r.level.story().set_double_if_absent("mirrowen", 14);
    // An insert that acts on absent keys alone would keep this 1, so reading 3707 afterwards shows
    // that the old key was taken out first.
    r.level.scene().set_double_if_absent("gotelse1", 1);  // left from an earlier result
    r.pass();
    EXPECT_EQ(r.level.scene().get_number("gotelse1"), 3707) << "removed, then inserted afresh";
    EXPECT_EQ(r.level.scene().get_number("gotelse2"), owned != 0 ? 4154 : 3704);
    EXPECT_EQ(r.level.scene().get_number("newpause"), 13);
    EXPECT_EQ(craft->get2(4, 25).as_number(), owned != 0 ? 0 : 1) << owned;
    EXPECT_EQ(craft->get2(5, 25).as_number(), 1) << owned;
  }
}

// Entry work for one state of the story: the zone tied to actor 2 gets her row, she starts
// following with her eyes, actor 51 is told to go, and the doctor's key steps from 3 to 4 with a
// new objective.
TEST(StreetTown, EntryRowsForTheTownActorsAndTheDoctorScene) {
  StoryRoom r("2+");
  FrameObject* sumira = r.level.place(type_id::Demo, 500, 500);
  r.level.value(*sumira, alt::Demo::id) = 2;
  FrameObject* extra = r.level.place(type_id::Demo, 600, 500);
  r.level.value(*extra, alt::Demo::id) = 51;
  FrameObject* zone = r.level.place(type_id::TriggerZone, 500, 500);
  r.level.value(*zone, alt::TriggerZone::actor_id) = 2;
  r.level.story().set_double_if_absent("town3", 1);
  r.level.story().set_double_if_absent("-theveldrane", 3);
  r.level.story().set_double_if_absent("objective", 0);
  r.box->set_x(1500);
  r.arrive();
  EXPECT_EQ(r.level.text(*zone, alt::TriggerZone::record), "5,2032,-120,-210,Sumira,2");
  EXPECT_EQ(r.level.value(*sumira, alt::Demo::eyesfollow), 1);
  EXPECT_EQ(r.level.value(*extra, alt::Demo::destroy), 1);
  EXPECT_EQ(r.level.story().get_number("-theveldrane"), 4);
  EXPECT_EQ(r.level.story().get_number("objective"), 2015);
  // An ordinary pass after the arrival. If the step were not tied to the entry, the key could move
  // on from 4 here.
  r.pass();
  EXPECT_EQ(r.level.story().get_number("-theveldrane"), 4) << "only on entry";
}

// --- the shaking house ---

TEST(ShakingHouse, RumbleRisesAndClampsOnTheTruncatedLevel) {
  // Each case is a single pass, so the rise is 20 / 60, about 0.33. The window takes in 650 and
  // 1299 and leaves out 649 and 1300. The limit is -5: -5.2 + 0.33 = -4.87 is above it and is put
  // back to -5, while -5.5 + 0.33 = -5.17 is left as it is.
  const struct {
    double clock, before, after;
  } cases[] = {
      {649, -45, -45},                 // before the window: no rise
      {650, -45, -45 + 20.0 / 60},     // 20 dB a second
      {1299, -20, -20 + 20.0 / 60},    // the window's last tick
      {1300, -20, -20},                // after it
      {700, -5.5, -5.5 + 20.0 / 60},   // -5.17 truncates to -5: kept
      {700, -5.2, -5},                 // -4.87 truncates to -4: clamped
  };
  for (const auto& c : cases) {
    StoryRoom r("7+");
    r.level.scene().set_double_if_absent("cutscene", c.clock);
    r.level.scene().set_double_if_absent("shakesound", c.before);
    r.pass();
    EXPECT_NEAR(r.level.scene().get_number("shakesound"), c.after, 1e-9) << c.clock << " " << c.before;
  }
}

TEST(ShakingHouse, LoopStartsOncePerRunAndRepeatsComeEveryFifteenHundredths) {
  StoryRoom r("7+");
  r.level.scene().set_double_if_absent("shakesound", -45);
  r.level.scene().set_double_if_absent("cutscene", 650);
  // Nine passes are 0.15 seconds, one interval of the repeats. Whether one or two fall inside
  // depends on where the interval begins, hence the range checked below.
  for (int i = 0; i < 9; ++i) {
    r.level.scene().set_double("cutscene", 650 + i);
    r.pass();
  }
  EXPECT_EQ(r.sounds_of(33), 1) << "one loop for the run of 650 .. 658";
  const int repeats = r.sounds_of(29);
  EXPECT_GE(repeats, 1);
  EXPECT_LE(repeats, 2);
  // 700 lies outside the loop's window, so this pass ends the run. Going back to 652 enters the
  // window anew and the loop has to start a second time.
  r.level.scene().set_double("cutscene", 700);
  r.pass();
  r.level.scene().set_double("cutscene", 652);
  r.pass();
  EXPECT_EQ(r.sounds_of(33), 2) << "a new run starts the loop again";

  StoryRoom quiet("7+");
  // Overwrites the 1 that the constructor put there, at a clock value that would otherwise start
  // the loop.
  quiet.level.scene().set_double("basefx_vol", 0);
  quiet.level.scene().set_double_if_absent("cutscene", 650);
  quiet.pass();
  EXPECT_EQ(quiet.sounds_of(33), 0) << "effects off: no loop";
}

TEST(ShakingHouse, EntryPlaysTheSceneOrEndsTheDemo) {
  StoryRoom r("7+");
  // Put there before the entry to show that entering inserts its starting level without replacing
  // one that exists.
  r.level.scene().set_double_if_absent("shakesound", -30);
  r.arrive();
  EXPECT_EQ(r.level.scene().get_number("shakesound"), -30) << "a key left from an earlier visit stays";
  EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), 1);
  EXPECT_EQ(r.level.f.pending_frame_index, -1);

  // In demo mode the entry asks for the start frame and does none of the scene's set-up: the
  // rumble key is not created and the box is not stopped.
  StoryRoom demo("7+");
  demo.level.global(global_value::demo_mode) = 1;
  demo.arrive();
  EXPECT_EQ(demo.level.global(global_value::restart_request), 1);
  EXPECT_EQ(demo.level.f.pending_frame_index, kStartFrameIndex);
  EXPECT_FALSE(demo.level.scene().has("shakesound"));
  EXPECT_EQ(demo.level.value(*demo.box, alt::Mother::stop), 0);
}

TEST(ShakingHouse, LinesSetThePoses) {
  const struct {
    double text;
    double direction;
    const char* animation;
  } cases[] = {{1158, -1, nullptr}, {1159, 1, "Arms Crossed"}, {1163, 0, "Look Down"}};
  for (const auto& c : cases) {
    StoryRoom r("7+");
    // Starts neutral, so -1 and 1 can only come from the line; 0 for the third line means that it
    // leaves the direction alone.
    r.level.value(*r.box, alt::Mother::direction) = 0;
    r.level.global(global_value::last_text_id) = c.text;
    r.pass();
    EXPECT_EQ(r.level.value(*r.box, alt::Mother::direction), c.direction) << c.text;
    if (c.animation != nullptr) {
      EXPECT_TRUE(r.hero->animation_is(c.animation)) << c.text;
    }
  }
  // No line is involved here: the pose alone is enough for the hold, which brings frame 7 back to
  // 3.
  StoryRoom held("7+");
  held.hero->set_animation("Look Down");
  held.hero->force_frame(7);
  held.pass();
  EXPECT_EQ(held.hero->get_frame(), 3);
}

// --- the cave ride ---

int travellers(StoryRoom& r) {
  return r.count(type_id::Gadget, [&](FrameObject& g) { return r.level.value(g, alt::Gadget::kind) == -801; });
}

// Value 7 is the gadget's index, by which its debris finds it again. Value 12 starts at 1000, so
// no gadget is due to drop anything on the first passes.
TEST(CaveRide, ArrivalMakesSixGadgetsAndTheBackdrops) {
  StoryRoom r("23+");
  r.arrive();
  ASSERT_EQ(travellers(r), 6);
  std::vector<FrameObject*> gadgets = r.level.all(type_id::Gadget);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.level.value(*gadgets[i], alt::Gadget::value7), i);
    EXPECT_EQ(r.level.value(*gadgets[i], alt::Gadget::value12), 1000);
  }
  EXPECT_EQ(r.level.all(type_id::DesertBackdrop).size(), 1u);
  EXPECT_EQ(r.level.all(type_id::PanningBackdrop).size(), 2u);
  EXPECT_TRUE(r.level.scene().has("panning"));
  r.pass();
  // Gadget 1 is at 470 + 26.67 = 496.67 one pass after the arrival.
  EXPECT_NEAR(gadgets[1]->exact_x, 470 + 1600.0 / 60, 1e-6) << "the ride moves them 1600 px a second";
}

TEST(CaveRide, DebrisFollowsTheGadgetThatDroppedIt) {
  StoryRoom r("23+");
  r.arrive();
  std::vector<FrameObject*> g = r.level.all(type_id::Gadget);
  // Value 12 at 0 makes a gadget drop in the next pass. The other four keep their high values, so
  // exactly two pieces are expected.
  r.level.value(*g[0], alt::Gadget::value12) = 0;
  r.level.value(*g[1], alt::Gadget::value12) = 0;
  r.pass();  // drops
  ASSERT_EQ(r.effects_of(-802), 2);
  r.pass();  // placed around their own gadgets from the next update on
  for (FrameObject* d : r.level.all(type_id::Effects)) {
    if (r.level.value(*d, alt::Effects::type) != -802) continue;
    // The piece carries its gadget's index, and the list from the arrival is in index order, so
    // the index picks the owner. Measuring against any other gadget would not test the link.
    FrameObject* own = g[static_cast<size_t>(r.level.value(*d, alt::Effects::variable))];
    EXPECT_LE(std::hypot(d->exact_x - own->exact_x, d->exact_y - own->exact_y), 128.5);
  }
  EXPECT_EQ(r.sounds_of(63), 2) << "each gadget lands its own new piece, once";
  // Gadget 1 reaches the wrap: only its own debris goes.
  g[1]->set_x(1280 + 470 - 1600.0 / 60);
  // 1750 - 26.67 = 1723.33, so this pass's movement brings gadget 1 exactly to the wrap at 1750.
  // The piece of gadget 0 has to survive it.
  r.pass();
  EXPECT_EQ(r.effects_of(-802), 1);
  EXPECT_LT(g[1]->exact_x, 0);
  // The wait until the next drop is checked as a range, from 10 up to but not including 80, and
  // not as a fixed number.
  EXPECT_GE(r.level.value(*g[1], alt::Gadget::value12), 10);
  EXPECT_LT(r.level.value(*g[1], alt::Gadget::value12), 80);
}

// The choice is made before the puffs, and that order shows in the numbers. The due piece's clock
// goes from 0 to 1 and loses 2.2 per puff, so it is at -1.2 after the first one, yet the other
// five still come and it ends at -12.2. The waiting piece goes from -5 to -4 and gives none.
TEST(CaveRide, EachSmokeCycleGivesAPuffPerGadgetFromTheDebrisChosenAtItsStart) {
  StoryRoom r("23+");
  r.arrive();
  auto debris = [&](double clock) {
    FrameObject* d = r.level.place(type_id::Effects, 0, 0);
    r.level.value(*d, alt::Effects::type) = -802;
    r.level.value(*d, alt::Effects::variable5) = 1;  // landed
    r.level.value(*d, alt::Effects::variable7) = clock;
    return d;
  };
  FrameObject* due = debris(0);
  FrameObject* waiting = debris(-5);
  r.pass();
  EXPECT_EQ(r.effects_of(-803), 6) << "six gadgets, six puffs";
  EXPECT_NEAR(r.level.value(*due, alt::Effects::variable7), 1 - 6 * 2.2, 1e-9);
  EXPECT_NEAR(r.level.value(*waiting, alt::Effects::variable7), -4, 1e-9);
}

TEST(CaveRide, SilencingEndsTheRideAndStartsTheCracks) {
  StoryRoom r("23+");
  r.arrive();
  // Gives the ride a piece of debris first, so that the check for no debris below has something to
  // clear.
  r.level.value(*r.level.all(type_id::Gadget)[0], alt::Gadget::value12) = 0;
  r.pass();
  r.level.scene().set_double_if_absent("silencing", 1);
  r.level.scene().set_double_if_absent("cracks2", 40);
  r.pass();
  EXPECT_EQ(travellers(r), 0);
  EXPECT_EQ(r.effects_of(-802), 0);
  EXPECT_FALSE(r.level.scene().has("panning"));
  // The 40 seeded before the ride's end is still there. The other key, "cracks", reads 0 because
  // the same pass that asked for the first crack also made it.
  EXPECT_EQ(r.level.scene().get_number("cracks2"), 40) << "inserted only when absent";
  EXPECT_EQ(r.level.scene().get_number("cracks"), 0) << "the first crack was asked for and made";
  EXPECT_EQ(r.effects_of(-831), 1);
}

TEST(CaveRide, CracksChainAtTwoHundredFiftySixAndGoAtFiveHundredTwelve) {
  StoryRoom r("23+");
  r.level.scene().set_double_if_absent("cracks", 1);
  r.level.scene().set_double_if_absent("cracks2", 0);
  r.pass();
  ASSERT_EQ(r.effects_of(-831), 1);
  // The highest count over the run matters, because cracks come and go. A crack asks for the next
  // at 256 and leaves at 512, so two must be seen together at some point between.
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    r.pass();
    most = std::max(most, r.effects_of(-831));
  }
  EXPECT_GE(most, 2) << "each crack asks for its successor";
  for (FrameObject* c : r.level.all(type_id::Effects)) {
    // Destroyed cracks may have gone past 512 in their last pass and are left out; a live one has
    // to be below it.
    if (r.level.value(*c, alt::Effects::type) == -831 && !c->is_destroyed()) {
      EXPECT_LT(r.level.value(*c, alt::Effects::variable6), 512);
    }
  }
  // Any value but 1 makes none; "stopnoise" silences only the rumble.
  StoryRoom still("23+");
  still.level.scene().set_double_if_absent("cracks", 2);
  still.level.scene().set_double_if_absent("stopnoise", 1);
  for (int i = 0; i < 20; ++i) still.pass();
  EXPECT_EQ(still.effects_of(-831), 0);
  EXPECT_EQ(still.sounds_of(63), 0);
  EXPECT_GT(still.count(type_id::Effects, [](FrameObject&) { return true; }), 0) << "debris still falls";
}

// The placeholder "avslut_cave" through the engine: its "silencing" arrives and ends the ride.
TEST(CaveRide, PlaceholderSceneEndsTheRide) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.text(level.first(type_id::LocationObject), alt::LocationObject::room) = "23+";
  level.call(home_room_23_events);  // not the arrival: the scene is started below
  // The arrival is skipped in this test, so the key that the ride's end must remove is put in by
  // hand.
  level.scene().set_double_if_absent("panning", 0);
  cutscene_test::start(level, placeholder_scene_file(cutscene_test::placeholder_named("avslut_cave")),
                       cutscene_test::scene_name());
  // Runs the scene until its key appears, for at most 400 rounds; the assertion after the loop
  // tells a scene that never sent it from one that did.
  for (int i = 0; i < 400 && !level.scene().has("silencing"); ++i) cutscene_test::run(level);
  ASSERT_TRUE(level.scene().has("silencing"));
  // The scene just raises the key. It is the room's events that react to it, so they need one more
  // call.
  level.call(home_room_23_events);
  EXPECT_FALSE(level.scene().has("panning"));
  EXPECT_EQ(level.scene().get_number("cracks"), 0) << "the first crack was made";
}

TEST(CaveRide, FlickerStaysInItsOpacityRangeAndGoroomLeaves) {
  StoryRoom r("23+");
  // The opacity changes over time, so many passes are sampled. The range includes 10 and excludes
  // 40, and the flicker leaves its number in the shared scratch value.
  for (int i = 0; i < 200; ++i) {
    r.pass();
    const double n = r.level.global(global_value::scratch_state);
    ASSERT_GE(n, 10);
    ASSERT_LT(n, 40);
  }
  // The key is used up by the pass that turns it into a room request, so the request is not made
  // again on the next one.
  r.level.scene().set_double_if_absent("goroom", 1);
  r.pass();
  EXPECT_EQ(r.request(), "99,house,24+,1,0,1");
  EXPECT_FALSE(r.level.scene().has("goroom"));
}

// --- the reforestation ---

TEST(Reforestation, TreesGrowInFiveWavesAndBirdsComeByTheClock) {
  StoryRoom r("24+");
  r.level.scene().set_double_if_absent("treeees", 0);
  int pieces_after[5] = {};
  int wave = 0;
  // A wave is recognised by the number of pieces changing across a pass, so the spacing in time
  // does not matter. The totals 4, 8, 10, 11 and 12 mean waves of 4, 4, 2, 1 and 1, and the key
  // goes away when the growth is done.
  for (int i = 0; i < 200 && r.level.scene().has("treeees"); ++i) {
    const int before = static_cast<int>(r.level.all(type_id::GadgetPiece).size());
    r.pass();
    const int now = static_cast<int>(r.level.all(type_id::GadgetPiece).size());
    if (now != before && wave < 5) pieces_after[wave++] = now;
  }
  EXPECT_EQ(wave, 5);
  const int expected[5] = {4, 8, 10, 11, 12};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pieces_after[i], expected[i]) << "wave " << i + 1;
  EXPECT_FALSE(r.level.scene().has("treeees"));

  StoryRoom birds("24+");
  // Starts the birds' clock 100 counts before 0; the first bird is expected about 100 passes
  // later, with a little room on either side.
  birds.level.scene().set_double_if_absent("birbs", -100);
  int first = -1;
  for (int i = 0; i < 140 && first < 0; ++i) {
    birds.pass();
    if (!birds.level.all(type_id::Gadget).empty()) first = i + 1;
  }
  EXPECT_GE(first, 99);
  EXPECT_LE(first, 102);
}

// The montage keeps its position in the scene key "backdrop", which is 0 after the first clearing
// and goes up by one with each further one. The area row and the scenery point change together
// with it, and the last row shows that an eighth clearing counts on without making a second
// figure.
TEST(Reforestation, EachClearingMovesTheMontageOneRow) {
  StoryRoom r("24+");
  FrameObject* first_area = r.level.place(type_id::FirstAreaBackdropA, 0, 0);
  FrameObject* train = r.level.place(type_id::TrainBackdropA, 0, 0);
  FrameObject* sky = r.level.place(type_id::SkyBand, 0, 0);
  r.level.value(*sky, alt::SkyBand::band) = 1;
  const struct {
    double row;
    const char* point;
    bool first_area_shown, train_shown;
    int figures;
  } rows[] = {
      {-1, "0", true, true, 0},                 // 0: the counter only
      {7, "5020,2080", false, true, 0},        // 1
      {4, "5020,2080", false, false, 0},       // 2
      {11, "5344,3572", false, false, 0},      // 3
      {11, "5344,3572", false, false, 0},      // 4
      {0, "5344,3572", false, false, 0},       // 5
      {1, "5344,4170", true, false, 1},        // 6: the figure, the first area again
      {1, "5344,4170", true, false, 1},        // 7: nothing more
  };
  // The first clearing must leave this row as it is, so the value put here is also the one
  // expected for row 0.
  r.level.value(*r.location, alt::LocationObject::area_row) = -1;
  for (size_t i = 0; i < std::size(rows); ++i) {
    r.level.scene().set_double_if_absent("clearing", 1);
    r.pass();
    EXPECT_EQ(r.level.scene().get_number("backdrop"), static_cast<double>(i));
    EXPECT_EQ(r.level.value(*r.location, alt::LocationObject::area_row), rows[i].row) << i;
    EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::scenery), rows[i].point) << i;
    EXPECT_EQ(first_area->is_visible(), rows[i].first_area_shown) << i;
    EXPECT_EQ(train->is_visible(), rows[i].train_shown) << i;
    EXPECT_EQ(static_cast<int>(r.level.all(type_id::SpinChargerBody).size()), rows[i].figures) << i;
  }
}

// Two steps: "pride" moves the figure from 300 to the actor with id 10 at 900 and starts the pose,
// then the pose's frame 5 releases the burst and inserts "pride2".
TEST(Reforestation, PrideStrikesThePoseAndBurstsOnce) {
  StoryRoom r("24+");
  Sprite* figure = r.level.place(type_id::SpinChargerBody, 300, 500);
  FrameObject* actor = r.level.place(type_id::Demo, 900, 600);
  r.level.value(*actor, alt::Demo::id) = 10;
  FrameObject* nightmare = r.level.place(type_id::NightmareBackdrop, 0, 0);
  r.level.scene().set_double_if_absent("pride", 1);
  r.pass();
  EXPECT_TRUE(figure->animation_is("Pride"));
  EXPECT_EQ(figure->exact_x, 900) << "the figure stands on actor 10";
  EXPECT_EQ(r.level.value(*nightmare, alt::NightmareBackdrop::number), 1);
  EXPECT_FALSE(r.level.scene().has("pride"));
  // The frame is held for two passes on purpose. Eight streaks after both show that the second
  // pass on frame 5 adds none.
  figure->force_frame(5);
  r.pass();
  r.pass();
  EXPECT_EQ(r.effects_of(effect_kind::streak), 8);
  EXPECT_TRUE(r.level.scene().has("pride2"));

  // Inserted next to "goroom" to show that leaving this room empties the whole scene table, not
  // just the key that asked for it.
  r.level.scene().set_double_if_absent("other_group_key", 1);
  r.level.scene().set_double_if_absent("goroom", 1);
  r.pass();
  EXPECT_EQ(r.request(), "99,blocky,3+,1,1,1");
  EXPECT_FALSE(r.level.scene().has("other_group_key")) << "every scene key goes";
  EXPECT_FALSE(r.level.scene().has("goroom"));
}

}  // namespace
