#include "game/areas/home/home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "tools/content/scene_file_writer.h"

namespace warp_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace W = alt::Gadget::Warp;

struct WarpRoom {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);

  WarpRoom() {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "9+";
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::function_groups_active, true);
    level.set_flag(level_flag::spawn_groups_active, true);
  }
  FrameObject* exit(const std::string& request) {
    FrameObject* e = level.place(type_id::Gadget, 100, 100);
    level.value(*e, alt::Gadget::kind) = gadget_kind::place_gadget;
    level.text(*e, alt::Gadget::params) = request;
    return e;
  }
  Sprite* sign(bool selector, double destination) {
    Sprite* s = level.place(type_id::Gadget, 0, 0);
    level.value(*s, alt::Gadget::kind) = gadget_kind::warp;
    level.value(*s, W::role) = selector ? 1 : 0;
    level.value(*s, W::destination) = destination;
    level_test::give_long_animation(*s, 10);
    return s;
  }
  std::string warps() { return level.story().get_string("warps"); }
};

TEST(WarpUnlock, RebuildsTheListWithThePositionAndTheFirstSet) {
  const struct {
    const char* before;
    double destination;
    const char* after;
  } cases[] = {
      {"0,0,0,0,0,0,0,0,0,0", 3, "1,0,1,0,0,0,0,0,0,0"},
      {"0,0,1", 1, "1,0,1"},
      {"0,0,0", 0, "1,0,0"},
      {"0,0,0", -2, "1,0,0"},
      {"0,0,0", 4, "1,0,0"},
      {"0,0,0", 2.5, "1,0,0"},
      {"1,,0", 3, "1,,1"},
      {"", 2, "1"},
  };
  for (const auto& c : cases) {
    WarpRoom w;
    w.level.story().set_string_if_absent("warps", c.before);
    w.level.call([&] { unlock_warp_call(w.level.f, c.destination); });
    EXPECT_EQ(w.warps(), c.after) << c.before << " with " << c.destination;
  }
}

TEST(WarpUnlock, AnAbsentListStaysAbsentAndTheGuardsHold) {
  {
    WarpRoom w;
    w.level.call([&] { unlock_warp_call(w.level.f, 2); });
    EXPECT_FALSE(w.level.story().has("warps"));  // every write replaces an existing key only
  }
  for (int guard = 0; guard < 4; ++guard) {
    WarpRoom w;
    w.level.story().set_string_if_absent("warps", "0,0,0");
    if (guard == 0) w.level.text(*w.location, alt::LocationObject::room) = "8+";
    if (guard == 1) w.level.text(*w.location, alt::LocationObject::area) = "wood";
    if (guard == 2) w.level.set_flag(level_flag::gameplay_group_list, false);
    if (guard == 3) w.level.scene().set_double_if_absent("anusanusanus", 1);
    w.level.call([&] { unlock_warp_call(w.level.f, 2); });
    EXPECT_EQ(w.warps(), "0,0,0") << guard;
  }
}

TEST(WarpRoom, RoomStartBuildsSignsWheelAndRingAndPointsTheExitsBack) {
  WarpRoom w;
  w.level.story().set_string_if_absent("transition_wasroom", "wood,40+");
  w.level.story().set_string_if_absent("warps", "1,1,1,1,0,0,0,0,0,0");
  FrameObject* exit = w.exit("");
  w.level.call(home_room_9_events);
  EXPECT_EQ(w.level.text(*exit, alt::Gadget::params), "wood,40+,0,1");
  w.level.commit();
  int spokes = 0, markers = 0, holders = 0;
  for (FrameObject* e : w.level.all(type_id::Effects)) {
    const double kind = w.level.value(*e, alt::Effects::type);
    spokes += kind == -444;
    markers += kind == -447;
    holders += kind == -448;
  }
  EXPECT_EQ(spokes, 16);
  EXPECT_EQ(markers, 24);
  EXPECT_EQ(holders, 24);
  int selectors = 0;
  for (FrameObject* g : w.level.all(type_id::Gadget)) selectors += w.level.value(*g, W::role) == 1;
  EXPECT_EQ(selectors, 1);
}

// Entered without an exit behind it (a door, a scene's room change), the room would otherwise
// have no way out: its exits would name no place and the dial would start on no destination.
TEST(WarpRoom, WithoutTheRoomLeftTheExitsFallBackToAKnownRoom) {
  WarpRoom w;
  FrameObject* exit = w.exit("");
  w.level.call(home_room_9_events);
  EXPECT_EQ(w.level.text(*exit, alt::Gadget::params), "blocky,21+,0,1");
  EXPECT_NE(w.level.log().find("transition_wasroom"), std::string::npos);
  EXPECT_FALSE(w.level.story().has("transition_wasroom"));  // the exits lead on; no key is made
}

TEST(WarpRoom, ASpinPointsEveryExitAtTheSelectedDestination) {
  for (const bool room_left_known : {true, false}) {
    WarpRoom w;
    w.level.global(global_value::level_started) = 1;
    w.level.story().set_string_if_absent("warps", "1,1,1,1,0,0,0,0,0,0");
    if (room_left_known) w.level.story().set_string_if_absent("transition_wasroom", "wood,40+");
    FrameObject* a = w.exit("wood,40+,0,1");
    FrameObject* b = w.exit("wood,40+,0,1");
    Sprite* arrival = w.sign(false, 0);
    w.sign(true, 2);
    w.level.scene().set_double_if_absent("spin", 720);
    w.level.call(home_room_9_events);
    EXPECT_EQ(w.level.text(*a, alt::Gadget::params), "desert,29+,0,1");
    EXPECT_EQ(w.level.text(*b, alt::Gadget::params), "desert,29+,0,1");
    // The room left becomes the destination; an absent key stays absent.
    EXPECT_EQ(w.level.story().has("transition_wasroom"), room_left_known);
    if (room_left_known) { EXPECT_EQ(w.level.story().get_string("transition_wasroom"), "desert,29+"); }
    EXPECT_EQ(arrival->get_frame(), 2);
    EXPECT_LT(w.level.scene().get_number("spin"), 720);
    EXPECT_EQ(w.level.value(w.level.first(type_id::Scroll), alt::Scroll::shake), 4);
  }
}

// The ring's pieces stand at the orbit's exact point, not on a rounded one: 1920 + 520 cos 15
// is 2422.28..., 3424 + 520 sin 15 is 3558.58... (the spin, as it stands after its decay, adds to
// the angle).
TEST(WarpRoom, TheRingStandsOnItsExactOrbit) {
  for (const double spin : {0.0, 30.0}) {
    WarpRoom w;
    w.level.call(home_room_9_events);  // room start: the ring is made
    w.level.commit();
    w.level.global(global_value::level_started) = 1;
    if (spin != 0) w.level.scene().set_double_if_absent("spin", spin);
    w.level.call(home_room_9_events);
    const double turned = w.level.scene().get_number("spin");  // decayed before the ring reads it
    int checked = 0;
    for (FrameObject* e : w.level.all(type_id::Effects)) {
      const double kind = w.level.value(*e, alt::Effects::type);
      if ((kind != -447 && kind != -448) || w.level.value(*e, alt::Effects::variable4) != 15) continue;
      const double a = (15 + turned) / 57.29577951308232;
      EXPECT_NEAR(e->exact_x, 1920 + 520 * std::cos(a), 1e-9) << spin;
      EXPECT_NEAR(e->exact_y, 3424 + 520 * std::sin(a), 1e-9) << spin;
      ++checked;
    }
    EXPECT_EQ(checked, 2);  // its marker and its holder
  }
}

TEST(WarpRoom, WithoutASelectorNothingFollowsTheSpin) {
  WarpRoom w;
  w.level.global(global_value::level_started) = 1;
  w.level.global(global_value::scratch_counter) = 0;
  FrameObject* a = w.exit("wood,40+,0,1");
  w.level.story().set_string_if_absent("transition_wasroom", "wood,40+");
  w.level.scene().set_double_if_absent("spin", 100);
  w.level.call(home_room_9_events);
  EXPECT_EQ(w.level.text(*a, alt::Gadget::params), "wood,40+,0,1");
  EXPECT_EQ(w.level.story().get_string("transition_wasroom"), "wood,40+");
}

TEST(WarpRoom, TheSpinDecaysAtItsRateAndIsRemovedAfterReachingZero) {
  WarpRoom w;
  w.level.global(global_value::level_started) = 1;
  w.level.scene().set_double_if_absent("spin", 720);
  int updates = 0;
  while (w.level.scene().has("spin") && updates < 1000) {
    w.level.call(home_room_9_events);
    ++updates;
  }
  // ln((720 + 25) / 25) / 2 = 1.70 s, plus the update that removes the key.
  EXPECT_NEAR(updates / 60.0, 1.70, 0.05);
}

TEST(WarpRoom, ALockedDestinationShownIsUnlocked) {
  WarpRoom w;
  w.level.global(global_value::level_started) = 1;
  w.level.story().set_string_if_absent("warps", "1,1,1,1,0,0,0,0,0,0");
  w.sign(true, 6);
  w.level.call(home_room_9_events);
  EXPECT_EQ(w.warps(), "1,1,1,1,0,1,0,0,0,0");
}

TEST(WarpRoom, TheEndOfTheScenesSpinIsConsumed) {
  WarpRoom w;
  w.level.global(global_value::level_started) = 1;
  w.level.scene().set_double_if_absent("endut", 0);
  w.level.call(home_room_9_events);
  EXPECT_FALSE(w.level.scene().has("endut"));
  EXPECT_EQ(w.level.created(type_id::Randoms).size(), 2u);
}

TEST(WarpRoom, HeldPlayerMakesPulsesAndParticlesOppositeTheirSpawn) {
  WarpRoom w;
  w.level.global(global_value::level_started) = 1;
  w.level.value(w.level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  w.level.f.total_time = 1.0;
  w.level.call(home_room_9_events);
  EXPECT_EQ(w.level.created(type_id::Effects).size(), 3u);  // a pulse and two particles
  w.level.commit();
  for (FrameObject* e : w.level.all(type_id::Effects)) {
    if (w.level.value(*e, alt::Effects::type) != -446) continue;
    w.level.call(home_room_9_events);
    const double d = w.level.value(*e, alt::Effects::variable3);
    EXPECT_NEAR(std::hypot(e->exact_x - 1920, e->exact_y - 3424), d, 1.0);
    EXPECT_TRUE(e->is_visible());
    break;
  }
}

// The demo's way in, through the Level's own passes: the first visit of house "10+" plays its
// scene, which carries the protagonist into the warp room; there the warp's script goes on, its
// "spin" shakes the camera and decays away, and the scene's end gives the protagonist back (the
// end's reload of the script does not start the warp over).
TEST(WarpRoom, TheDemosWayInSpinsTheWarp) {
  LevelFixture level(LevelStart::game);
  area_test::enter_demo_room(level, "3,house,10+,1,1", 0);
  ASSERT_TRUE(write_demo_scenes("."));  // before the room starts (the start room played none)
  FrameObject& location = level.first(type_id::LocationObject);
  auto room = [&] { return level.text(location, alt::LocationObject::room); };
  for (int i = 0; i < 300 && room() != "9+"; ++i) level.step();
  ASSERT_EQ(room(), "9+");
  EXPECT_TRUE(level.story().has("-ticketpath_eastcon"));
  for (int i = 0; i < 200 && !level.scene().has("spin"); ++i) level.step();
  ASSERT_TRUE(level.scene().has("spin"));
  level.step();
  EXPECT_GT(level.scene().get_number("spin"), 0);
  EXPECT_LT(level.scene().get_number("spin"), 720);
  EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::shake), 4);
  for (int i = 0; i < 300 && level.scene().has("spin"); ++i) level.step();
  EXPECT_FALSE(level.scene().has("spin"));
  for (int i = 0; i < 300 && level.value(level.first(type_id::Mother), alt::Mother::stop) != 0; ++i) level.step();
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 0);
  level.run(200);
  EXPECT_FALSE(level.scene().has("spin"));  // not started over
  EXPECT_FALSE(level.scene().has("cutscene"));
  EXPECT_EQ(room(), "9+");
}

}  // namespace
