#include <gtest/gtest.h>

#include <string>

#include "game/areas/area06/area06.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "tools/content/scene_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// The cave boss's room as it starts: the fight is switched on until it has been won, and the boss
// is asked for once the battery has been delivered.
TEST(MountainRooms, TheBossRoomAsksForTheBossOnceTheBatteryIsIn) {
  struct Case {
    bool battery, won;
    bool on, asked;
  };
  for (const Case& c : {Case{true, false, true, true}, Case{false, false, true, false}, Case{true, true, false, false}}) {
    LevelFixture level(LevelStart::bare);
    FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
    level.text(*location, alt::LocationObject::area) = "mountain";
    level.text(*location, alt::LocationObject::room) = "19+";
    level.global(global_value::level_started) = 0;
    if (c.battery) level.story().set_double_if_absent("9+battery+mountain+21+", 1);
    if (c.won) level.story().set_double_if_absent("darkcave_boss", 1);
    level.call(run_section6_room_events);
    EXPECT_EQ(mountain_boss_on(level.f), c.on) << c.battery << c.won;
    EXPECT_EQ(level.scene().has("make_klonderb"), c.asked) << c.battery << c.won;
  }
}

// The boss's placeholder opening delivers the phase its intro waits for, through the engine.
TEST(MountainRooms, TheOpeningSceneStartsTheIntro) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene opening = cutscene_test::placeholder_named("mountain_klonderb");
  ASSERT_EQ(opening.name, "mountain_klonderb");
  level.scene().set_double_if_absent("e_active", 0);
  cutscene_test::start(level, placeholder_scene_file(opening), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  EXPECT_EQ(level.scene().get_number("e_active"), 1);
}

}  // namespace
