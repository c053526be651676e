// The demo's cave boss room, loaded from the level file the content tool writes, as the door of
// the mountain's room requests it with the battery delivered: the room saves a checkpoint, walks
// the protagonist in, plays the boss's opening scene and the fight begins.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/common/boss_health_bar.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace mountain_demo_room_test {

// The fixture's pictures hang from their top-left corner where the game's hang from their middle:
// the test lays the floor where the game shows it and stands the protagonist on it at the door.
TEST(MountainDemoRoom, TheOpeningSceneStartsTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.story().set_double_if_absent("9+battery+mountain+21+", 1);
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "9,mountain,19+,1,1", 1);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "19+");
  constexpr double kFloorTop = 560;
  Sprite* floor = level.place(type_id::SolidWall, -200, kFloorTop);
  floor->set_width(4240);
  floor->set_height(160);
  floor->set_visible(false);
  FrameObject& mother = level.first(type_id::Mother);
  level.value(mother, alt::Mother::x) = 1000;
  level.value(mother, alt::Mother::y) = kFloorTop;
  mother.set_position(1000, kFloorTop);
  level.run(400);
  EXPECT_TRUE(level.story().has("darkcave_boss_start"));
  EXPECT_EQ(try_again_slot(level.f), -1) << "the checkpoint before the fight";
  EXPECT_TRUE(mountain_boss_on(level.f));
  EXPECT_EQ(level.scene().get_number("e_active"), mountain_boss_phase::fight);
}

// The demo's pit: the first visit builds the floor and the Omega Eye's rig and switches the ride
// on; the pit's scene starts the floor's clock, and the floor climbs.
TEST(MountainDemoRoom, ThePitsSceneStartsTheFloorRise) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "9,mountain,43+,1,1", 1);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "43+");
  level.run(400);
  EXPECT_TRUE(boat_ride_on(level.f));
  EXPECT_EQ(level.story().get_number("-omega_controller"), 1);
  EXPECT_GE(level.all(type_id::BossPart).size(), 15u);
  EXPECT_TRUE(level.scene().has("bossy"));
  double floor_y = 0;
  for (FrameObject* o : level.all(type_id::ObstacleBox)) {
    if (level.value(*o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker) floor_y = level.value(*o, alt::ObstacleBox::home_y);
  }
  EXPECT_LT(floor_y, 1274) << "the floor rises";
  set_channel_locked(omega_ride::hum_channel, false);
}

// The demo's shaft, entered after the pit: the descent sets itself up once, and with the pit's
// clock key carried over the floor rises with the protagonist.
TEST(MountainDemoRoom, TheShaftAfterThePitRaisesItsFloor) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.story().set_double_if_absent("-omega_controller", 1);
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "9,mountain,41+,1,1", 10);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "41+");
  EXPECT_EQ(level.story().get_number("-omega_controller"), 2);
  EXPECT_TRUE(boat_ride_on(level.f));
  level.scene().set_double_if_absent("bossy", 0);  // as the pit's scene leaves it
  level.run(120);
  EXPECT_GT(level.scene().get_number("bossy"), 100);
  double floor_y = 0;
  for (FrameObject* o : level.all(type_id::ObstacleBox)) {
    if (level.value(*o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker && level.value(*o, alt::ObstacleBox::elevator_number) == 0) {
      floor_y = level.value(*o, alt::ObstacleBox::home_y);
    }
  }
  EXPECT_LT(floor_y, 2784) << "the floor rises";
  EXPECT_GT(floor_y, 2700);
}


// The demo's boat crash room, through the shaft's bottom door: the first visit plays the boat's
// flight, the wreck lands and the scene's cues burst the crash and blow the eye away; once the
// scene has set "omegaboat" the wreck stays at the room's right end.
TEST(MountainDemoRoom, TheCrashRoomPlaysTheBoatsFlightOnce) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "10,mountain,44+,1,1", 1);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "44+");
  bool landed = false, blown = false;
  for (int i = 0; i < 2400 && !level.story().has("omegaboat"); ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
    for (FrameObject* p : level.all(type_id::BossPart)) {
      if (static_cast<Sprite*>(p)->animation_is("Random") && p->exact_y == 640) landed = true;
    }
    blown = blown || level.scene().has("blownaway");
  }
  EXPECT_EQ(level.story().get_number("omegacontroller"), 1);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(blown);
  EXPECT_TRUE(level.story().has("omegaboat"));
  level.run(2);
  for (FrameObject* p : level.all(type_id::BossPart)) EXPECT_EQ(p->exact_x, 5576);
}

// The demo's machine room, through the pit's third door after the pit: the ride starts, the
// chase scrolls to the room's end (about a minute of play) and the boat phase begins there. The
// eye rolls in along the protagonist's line, inside the view, and bites him whenever it reaches
// him while he stands still (the test gives his health back after each bite, so that he lives to
// the room's end); then the boat phase floats the boat and puts him on its deck for the fight.
TEST(MountainDemoRoom, TheMachineRoomAfterThePitRunsTheChaseIntoTheBoatPhase) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.story().set_double_if_absent("-omega_controller", 1);
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "11,mountain,42+,1,1", 10);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "42+");
  constexpr double kViewHeight = 720, kFullHealth = 100;
  FrameObject& anchor = level.first(type_id::ViewAnchor);
  int i = 0, bites = 0;
  double lowest_eye = 1e9, highest_eye = -1e9;
  for (; i < 6000 && level.story().get_number("-omega_controller") < 4; ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
    if (level.value(anchor, alt::ViewAnchor::health) < kFullHealth) {
      ++bites;
      level.value(anchor, alt::ViewAnchor::health) = kFullHealth;
    }
    if (level.scene().get_number("section") != 3 || level.scene().get_number("bossy") <= 1) continue;
    const double eye_y = level.scene().get_number("o_y") - anchor.exact_y;
    lowest_eye = std::min(lowest_eye, eye_y);
    highest_eye = std::max(highest_eye, eye_y);
  }
  EXPECT_EQ(level.story().get_number("-omega_controller"), 4) << "after " << i << " passes, scroll at "
                                                              << level.first(type_id::Scroll).exact_x;
  EXPECT_GE(lowest_eye, 0) << "the eye's middle above the view's top";
  EXPECT_LT(highest_eye, kViewHeight) << "the eye's middle below the view's bottom";
  EXPECT_GE(bites, 3) << "the eye's bites as it rolled after him";
  // The boat phase: the boat comes down onto the room's waves (they rise and fall 40 px above the
  // line at y 576, and the boat rides 60 px below the nearest), the scene lifts him above the
  // deck as it comes under him, and he rides it, above the room's floor, through the fight.
  constexpr double kWaveLine = 576, kBoatBelowWave = 60, kWaveHeight = 40, kFloorTop = 560;
  FrameObject& mother = level.first(type_id::Mother);
  bool bar_up = false;
  double lowest_feet = 0;
  for (int pass = 0; pass < 900; ++pass) {
    level.step();
    level.value(anchor, alt::ViewAnchor::health) = kFullHealth;
    if (!boss_bar_shown(level.f)) continue;
    bar_up = true;
    lowest_feet = std::max(lowest_feet, mother.exact_y);
  }
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "42+");
  EXPECT_NEAR(level.scene().get_number("boat_y"), kWaveLine - kWaveHeight + kBoatBelowWave, kWaveHeight + 5)
      << "the boat rides the room's waves";
  EXPECT_TRUE(bar_up) << "the eye's bar";
  EXPECT_LT(lowest_feet, kFloorTop - 50) << "on the deck, above the floor, while the fight is on";
  set_channel_locked(omega_ride::hum_channel, false);
}

}  // namespace mountain_demo_room_test
