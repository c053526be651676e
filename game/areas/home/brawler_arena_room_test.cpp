/*
 * Runs the events of home rooms "18+" and "17+" on a bare level fixture and reads the outcome back
 * from story keys, scene keys, object values and created objects. Arena builds the first room and
 * its pass() runs the home events followed by the section 9 events; ShaftRoom reuses that setup
 * and overwrites the room, the start flag and the protagonist's height. The shaft tests call
 * run_home_room_events directly, so the section 9 events take no part in them. State carries over
 * between calls on one fixture, which is why many tests run a second pass to show that a step does
 * not repeat.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace brawler_arena_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Room "18+" of the home village, past its first update, the protagonist at (x, 576).
struct Arena {
  // The fixture has to stay the first member: `location` is initialised through it, and members
  // are built in the order they are declared.
  LevelFixture level;
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother;
  explicit Arena(double x, level_test::FixtureOptions options = {}) : level(LevelStart::bare, options) {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "18+";
    level.global(global_value::level_started) = 1;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
    mother = level.place(type_id::Mother, x, 576);
    level.place(type_id::Tavik, x, 576);
  }
  // One frame of the room. The home events run first, so a key they write can be acted on by the
  // section 9 events in the same pass. "sh_veldraneb" is put in between the two and, being set
  // only if absent, keeps whatever value it has from the second pass on. The commit closes the
  // pass, ahead of the object lists the tests read afterwards.
  void pass() {
    level.f.frame_counter += 1;
    level.call(run_home_room_events);
    level.scene().set_double_if_absent("sh_veldraneb", 1);
    level.call(run_section9_events);
    level.commit();
  }
  // Places `points` generators that already count as linked, 100 pixels apart: charge(3) puts them
  // at x 200, 300 and 400. The tests use 3 as a full charge and 2 as one short of it.
  void charge(int points) {
    for (int i = 0; i < points; ++i) {
      FrameObject* g = level.place(type_id::Gadget, 200 + 100 * i, 300);
      level.value(*g, alt::Gadget::kind) = gadget_kind::generator;
      level.value(*g, alt::Gadget::Generator::light_linked) = 1;
    }
  }
};

// The first pass moves "mad_black" from 3 to 4, uses up "mad_black_sign" and sends the protagonist
// from 800 towards 864, all with the fight still off. The fight must wait for "trigger_black",
// whose value here is 0: it is the key's presence that counts.
TEST(BrawlerArenaRoom, ArrivalRecordsTheWayDownAndTheScenesKeyStartsTheFight) {
  Arena a(800);
  a.level.place(type_id::N_Black2, 1100, 576);
  a.level.story().set_int_if_absent("mad_black_sign", 1);
  a.level.story().set_int_if_absent("mad_black", 3);
  a.pass();
  EXPECT_EQ(a.level.story().get_number("mad_black"), 4);
  EXPECT_TRUE(a.level.story().has("-mad_black"));
  EXPECT_FALSE(a.level.story().has("mad_black_sign"));
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move3), 864);
  EXPECT_FALSE(brawler_boss_on(a.level.f));
  // The scene's cue: the key is consumed, the fight set up in the same pass.
  a.level.scene().set_int_if_absent("trigger_black", 0);
  a.pass();
  EXPECT_FALSE(a.level.scene().has("trigger_black"));
  EXPECT_TRUE(brawler_boss_on(a.level.f));
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::stayroom), 1);
  EXPECT_TRUE(a.level.scene().has("me-start"));
  // Counting by type leaves other NPCs out, and the exact 1 catches a boss that is spawned twice
  // as well as one that is missing.
  int bosses = 0;
  for (FrameObject* n : a.level.all(type_id::NPC)) bosses += a.level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  EXPECT_EQ(bosses, 1);
}

// The protagonist stands at x 50. With 2 points the walk target becomes 192 and the room stays
// closed; with 3 it is left alone and `stayroom` drops to 0. In the boss rush the full charge also
// asks for room "50+" and moves the rush from 4 to 5.
TEST(BrawlerArenaRoom, LeftEdgeTurnsBackUntilChargedThenLetsGoOrHandsTheRushOn) {
  struct Case {
    int charged_points;
    bool rush;
    double stayroom;
    const char* request;
  };
  for (const Case& c : {Case{2, false, 1, nullptr}, Case{3, false, 0, nullptr}, Case{3, true, 0, "1,house,50+,1,1,1"}}) {
    Arena a(50);
    a.level.story().set_int_if_absent("-mad_black", 1);
    if (c.rush) a.level.story().set_int_if_absent("bossrush", 4);
    a.charge(c.charged_points);
    a.level.value(*a.location, alt::LocationObject::room_change_trigger) = -1;  // the room runs
    // The points are counted after the exits: the second pass sees the elevator charged.
    a.pass();
    // Cleared between the passes so that a 192 found below can only have been written by the
    // second one.
    a.level.value(*a.mother, alt::Mother::move3) = 0;
    a.pass();
    const bool turned = a.level.value(*a.mother, alt::Mother::move3) == 192;
    EXPECT_EQ(turned, c.charged_points < 3) << c.charged_points;
    EXPECT_EQ(a.level.scene().has("charged_vator"), c.charged_points == 3);
    EXPECT_EQ(a.level.value(*a.mother, alt::Mother::stayroom), c.stayroom) << c.charged_points << c.rush;
    // The cases outside the rush carry a null request, which cannot be compared as text, so they
    // end here.
    if (!c.rush) continue;
    EXPECT_EQ(a.level.text(*a.location, alt::LocationObject::room_change_request), c.request);
    EXPECT_EQ(a.level.value(*a.location, alt::LocationObject::room_change_trigger), -1)
        << "the transition page changes the room once its blades have closed";
    EXPECT_EQ(a.level.story().get_number("bossrush"), 5);
    EXPECT_FALSE(brawler_boss_on(a.level.f));
  }
}

// Sound recording has to be chosen before the fixture is built, hence the options passed to Arena.
// The pass before the charge shows the lamp at frame 1 and adds nothing to the count.
TEST(BrawlerArenaRoom, LampsRunWhileTheElevatorChargesAndTheChimeSoundsOnce) {
  level_test::FixtureOptions options;
  options.record_sounds = true;
  Arena a(400, options);
  a.level.scene().set_double_if_absent("basefx_vol", 1);
  Sprite* lamp = a.level.place(type_id::Gadget, 600, 300);
  a.level.value(*lamp, alt::Gadget::kind) = gadget_kind::indicator_lamp;
  a.pass();
  EXPECT_EQ(lamp->get_frame(), 1);
  a.charge(3);
  // The first charged pass already counts as 1, so pass i leaves i + 1, which is 11 at i = 10.
  // Running 80 passes goes well beyond 50, proving both that the count stops there and that the
  // chime is not repeated.
  for (int i = 0; i < 80; ++i) {
    a.pass();
    if (i == 10) {
      EXPECT_EQ(a.level.scene().get_number("charged_vator"), 11);  // counted from the first
    }
  }
  int chimes = 0;
  for (const auto& played : a.level.sounds()) chimes += played.sound == sound_id::item_jingle;
  EXPECT_EQ(chimes, 1);
  EXPECT_EQ(a.level.scene().get_number("charged_vator"), 50);
}

// Room "17+", the elevator shaft, past its first update unless `starts`.
struct ShaftRoom : Arena {
  // The Arena constructor has already written room "18+", a started level and height 576, so these
  // lines must come after it to take effect. With `starts` the next call is treated as the room's
  // first update.
  explicit ShaftRoom(double y, bool starts = false) : Arena(400) {
    level.text(*location, alt::LocationObject::room) = "17+";
    level.global(global_value::level_started) = starts ? 0 : 1;
    mother->set_position(400, y);
    level.place(type_id::ViewAnchor, 0, 0);
  }
  // Counts the walls whose corner is exactly at (256, y). The exact comparison works because the
  // positions are whole numbers.
  int walls(double y) {
    int n = 0;
    for (FrameObject* o : level.all(type_id::ObstacleBox)) n += o->exact_x == 256 && o->exact_y == y;
    return n;
  }
  int flashes() {
    int n = 0;
    for (FrameObject* e : level.all(type_id::Effects)) n += level.value(*e, alt::Effects::type) == effect_kind::front_effect;
    return n;
  }
};

// All three cases begin with "mad_black" at 1 and get the wall at 2016. Only the one at 2100 on
// foot goes to 3, with two flashes and the protagonist turned from -1 to 1; at 2200, or at 2100 on
// the elevator, the key becomes 2 and the direction stays.
TEST(BrawlerArenaRoom, TheShaftClosesBehindAndPlaysItsSceneAboveTheFoot) {
  struct Case {
    double y, move1;
    double way_down;
  };
  // At the foot, riding the elevator, and above the foot on foot.
  for (const Case& c : {Case{2200, 0, 2}, Case{2100, special_state::elevator_ride, 2}, Case{2100, 0, 3}}) {
    ShaftRoom a(c.y);
    a.level.value(*a.mother, alt::Mother::move1) = c.move1;
    a.level.value(*a.mother, alt::Mother::direction) = -1;
    a.level.story().set_int_if_absent("mad_black", 1);
    a.level.call(run_home_room_events);
    a.level.commit();
    EXPECT_EQ(a.level.story().get_number("mad_black"), c.way_down) << c.y << " " << c.move1;
    EXPECT_EQ(a.walls(2016), 1);
    EXPECT_EQ(a.flashes(), c.way_down == 3 ? 2 : 0);
    EXPECT_EQ(a.level.value(*a.mother, alt::Mother::direction), c.way_down == 3 ? 1 : -1);
    // The key has left 1 by now, so a second run must not add another wall.
    a.level.call(run_home_room_events);
    a.level.commit();
    EXPECT_EQ(a.walls(2016), 1) << "once per change to 1";
  }
  // The indicators hold their first frame once the scene has played.
  ShaftRoom a(2200);
  Sprite* lamp = a.level.place(type_id::Gadget, 600, 300);
  a.level.value(*lamp, alt::Gadget::kind) = gadget_kind::indicator_lamp;
  // Starts the lamp on another frame, so that finding 1 afterwards shows the room wrote it.
  lamp->force_frame(2);
  a.level.story().set_int_if_absent("mad_black", 3);
  a.level.call(run_home_room_events);
  EXPECT_EQ(lamp->get_frame(), 1);
}

// The "kept" key is a marker for the clearing of the scene's keys: it vanishes on the start where
// "mad_black2" is still absent and survives when that key is already there. The second half uses a
// room past its start, so the clearing plays no part in the ride.
TEST(BrawlerArenaRoom, TheSecondVisitClearsTheKeysOnceAndRidesTheElevator) {
  for (bool seen : {false, true}) {
    ShaftRoom a(2200, true);
    a.level.story().set_int_if_absent("-mad_black", 1);
    if (seen) a.level.story().set_int_if_absent("mad_black2", 1);
    a.level.scene().set_double_if_absent("kept", 1);
    a.level.call(run_home_room_events);
    EXPECT_EQ(a.level.scene().has("kept"), seen) << seen;
    EXPECT_TRUE(a.level.story().has("mad_black2"));
  }
  ShaftRoom a(2200);
  a.level.story().set_int_if_absent("-mad_black", 1);
  Sprite* car = a.level.place(type_id::Gadget, 380, 1800);
  a.level.value(*car, alt::Gadget::kind) = gadget_kind::elevator;
  a.level.text(*car, alt::Gadget::params) = "25,1";
  FrameObject* actor = a.level.place(type_id::Demo, 300, 0);
  a.level.call(run_home_room_events);
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move1), special_state::normal) << "no ride without the scene's key";
  a.level.scene().set_double_if_absent("elevate", 0);
  a.level.call(run_home_room_events);
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move1), special_state::elevator_ride);
  EXPECT_EQ(a.level.value(*car, alt::Gadget::Elevator::riding), 1);
  EXPECT_EQ(a.level.scene().get_string("elevator_use"), "25,1");
  // The ride remembers the protagonist's offset from the car: 400 - 380 = 20. The actor is carried
  // by height too, to 192 below the car's 1800.
  EXPECT_EQ(a.level.scene().get_number("elevator_use_x"), 20);
  EXPECT_EQ(a.level.scene().get_number("elevate"), 1);
  EXPECT_EQ(actor->exact_y, 1800 + 192);
  // Leaving the ride state by hand stands for the ride's end; the next run then drops "elevate"
  // and puts up the wall at 640.
  a.level.value(*a.mother, alt::Mother::move1) = special_state::normal;
  a.level.call(run_home_room_events);
  a.level.commit();
  EXPECT_FALSE(a.level.scene().has("elevate"));
  EXPECT_EQ(a.walls(640), 1);
}

// The fight flag is switched on before the call. A first update (0) must clear it, while a later
// one (1) must leave a running fight alone.
TEST(BrawlerArenaRoom, TheShaftsStartEndsAFightLeftRunning) {
  for (double started : {0.0, 1.0}) {
    Arena a(400);
    a.level.text(*a.location, alt::LocationObject::room) = "17+";
    a.level.global(global_value::level_started) = started;
    set_brawler_boss_on(a.level.f, true);
    a.level.call(run_home_room_events);
    EXPECT_EQ(brawler_boss_on(a.level.f), started == 1) << started;
  }
}

}  // namespace
