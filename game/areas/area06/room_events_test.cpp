#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace area06_room_events_test {

using level_test::LevelFixture;
using level_test::LevelStart;

using area06_test::MountainRoom;

// Each room's group by its room string; the shaker of rooms 41 to 44 by the room's number while no
// menu holds the game, and room 42's group by the first token alone.
TEST(MountainRooms, DispatchTable) {
  const std::string shaker = "run_mountain_rooms_41_to_44", r42 = "run_mountain_room_42";
  const struct {
    const char* room;
    double pause;
    std::vector<std::string> groups;
  } cases[] = {
      {"19+", 0, {"run_mountain_room_19"}},
      {"42+", 0, {shaker, r42}},
      {"42", 0, {shaker, r42}},
      {"42+x", 0, {shaker, r42}},
      {"42+", 1, {r42}},
      {"41+", 0, {shaker, "run_mountain_room_41"}},
      {"44+", 0, {shaker, "run_mountain_room_44"}},
      {"40+", 0, {}},
      {"45+", 0, {"run_mountain_room_45"}},
      {"ab+", 0, {}},
      {"5+", 0, {}},
      {"35+", 0, {}},
  };
  for (const auto& c : cases) {
    MountainRoom level(c.room);
    level.global(global_value::pause_menu_code) = c.pause;
    EXPECT_EQ(level.groups_run(), c.groups) << c.room << " " << c.pause;
  }
}

// The red eyes: a room start drops the last room's keys before room "4+" inserts its own; they sink
// from tick 50; re-entering inserts nothing and moves nothing without keys; room "7+" keeps eyes
// already there and slides them left from tick 400.
TEST(MountainRooms, RedEyesAppearSinkAndSlide) {
  MountainRoom level("4+");
  level.global(global_value::level_started) = 0;
  level.scene().set_double_if_absent("redeye1y", 5);
  level.run();
  EXPECT_EQ(level.scene().get_number("redeye1y"), 1450) << "the stale key went first";
  EXPECT_EQ(level.story().get_number("redeyes1"), 1);
  level.global(global_value::level_started) = 1;
  level.story().set_double("redeyes1", 60);
  level.run();
  EXPECT_DOUBLE_EQ(level.scene().get_number("redeye1y"), 1450 + 11 * (1.0 / 60) * 5);
  EXPECT_DOUBLE_EQ(level.scene().get_number("redeye2y"), level.scene().get_number("redeye1y"));
  level.scene().remove("redeye1x");
  level.run();
  EXPECT_FALSE(level.scene().has("redeye1x")) << "insert happens only while the story key is absent";

  level.text(level.first(type_id::LocationObject), alt::LocationObject::room) = "7+";
  level.story().set_double("redeyes1", 300);
  level.run();
  EXPECT_EQ(level.scene().get_number("redeye1x"), 2710) << "absent: inserted";
  EXPECT_NE(level.scene().get_number("redeye2y"), 276) << "present: kept";
  level.story().set_double("redeyes1", 409);
  level.run();
  EXPECT_DOUBLE_EQ(level.scene().get_number("redeye1x"), 2710 - 10 * (1.0 / 60) * 5);
}

// Room "1+": the arrival scene once (5 to 6, its keys set where they exist), a stored 8 or 9 lifted
// to 10, and the seated scene served once when the scene asks for it.
TEST(MountainRooms, TheArrival) {
  for (const auto& [stored, after] : {std::pair{5.0, 6.0}, std::pair{8.0, 10.0}, std::pair{9.0, 10.0}, std::pair{7.0, 7.0}}) {
    MountainRoom level("1+");
    level.story().set_double_if_absent("blacktower2", stored);
    level.story().set_double_if_absent("objective", 1);
    level.run();
    EXPECT_EQ(level.story().get_number("blacktower2"), after) << stored;
    EXPECT_EQ(level.story().get_number("objective"), stored == 5 ? 1748 : 1) << stored;
    EXPECT_FALSE(level.story().has("guideflies")) << "set only where it exists";
  }
  MountainRoom level("1+");
  Sprite* actor = level.place(type_id::Demo, 0, 0);
  level.scene().set_double_if_absent("dunmo", 0);
  level.run();
  EXPECT_FALSE(level.scene().has("dunmo"));
  EXPECT_EQ(level.text(*actor, alt::Demo::animation), "Sit");
  EXPECT_EQ(level.value(*actor, alt::Demo::forceframe), 4);
}

// Room "2+": a light seen with the camera left of 3072 starts the light steps, left of 928 ends the
// thread at once; the props go up while the lights are out, except the frame-7 props.
TEST(MountainRooms, TheLightRoom) {
  for (const auto& [camera, step] : {std::pair{2000.0, 9.0}, std::pair{500.0, 10.0}, std::pair{3500.0, 6.0}}) {
    MountainRoom level("2+");
    level.story().set_double_if_absent("blacktower2", 6);
    level.first(type_id::Scroll).set_x(camera);
    Sprite* light = level.place(type_id::Effects, 0, 0);
    level.value(*light, alt::Effects::type) = effect_kind::halo;
    level.value(*light, alt::Effects::movedir) = -1;
    level.run();
    Sprite* prop = level.place(type_id::RoomProp, 0, 1000);
    light->destroy();
    level.f.flush_destroyed();  // gone at the end of the last pass
    level.run();  // lights out: the props go up
    Sprite* again = level.place(type_id::Effects, 0, 0);
    level.value(*again, alt::Effects::type) = effect_kind::halo;
    level.value(*again, alt::Effects::movedir) = -1;
    level.run();  // a light again
    EXPECT_EQ(level.story().get_number("blacktower2"), step) << camera;
    if (step == 9) { EXPECT_EQ(prop->exact_y, 280); }
  }
}

// Room "19+": the boss byte on every room start until the boss is beaten, the generators set up
// either way; the opening scene waits until the protagonist is left of 2276 with the battery in,
// then saves a checkpoint and starts once.
TEST(MountainRooms, TheDarkCave) {
  struct Case {
    bool battery, won;
    bool on, asked;
  };
  for (const Case& c : {Case{true, false, true, true}, Case{false, false, true, false}, Case{true, true, false, false}}) {
    MountainRoom level("19+");
    level.global(global_value::level_started) = 0;
    Sprite* generator = level.place(type_id::Gadget, 0, 0);
    level.value(*generator, alt::Gadget::kind) = gadget_kind::generator;
    if (c.battery) level.story().set_double_if_absent("9+battery+mountain+21+", 1);
    if (c.won) level.story().set_double_if_absent("darkcave_boss", 1);
    level.run();
    EXPECT_EQ(mountain_boss_on(level.f), c.on) << c.battery << c.won;
    EXPECT_EQ(level.scene().has("make_klonderb"), c.asked) << c.battery << c.won;
    EXPECT_EQ(level.value(*generator, alt::Gadget::value16), 2);
    EXPECT_EQ(generator->color.r, 50);
  }
  MountainRoom level("19+");
  level.story().set_double_if_absent("9+battery+mountain+21+", 1);
  Sprite* silver = level.place(type_id::N_Silver, 0, 0);
  level.run();
  EXPECT_TRUE(silver->animation_is("Eye Stand"));
  EXPECT_FALSE(level.story().has("darkcave_boss_start")) << "waits right of 2276";
  level.mother->set_x(2276);
  level.run();
  EXPECT_TRUE(level.story().has("darkcave_boss_start"));
  EXPECT_EQ(try_again_slot(level.f), -1);
  EXPECT_EQ(level.value(*level.mother, alt::Mother::move3), 2240);
}

// Scene signals of rooms "15+" and "22+": a dash hides the fighter and lays its path; the watch
// end's "delete" waits for the props it removes.
TEST(MountainRooms, SceneSignals) {
  {
    MountainRoom level("15+");
    level.story().set_double_if_absent("-silvercave", 1);
    Sprite* silver = level.place(type_id::N_Silver, 0, 0);
    level.scene().set_double_if_absent("silfver3", 1);
    level.run();
    EXPECT_FALSE(level.scene().has("silfver3"));
    EXPECT_FALSE(silver->is_visible());
    EXPECT_EQ(level.scene().get_number("silverdash_x1"), 766);
    EXPECT_EQ(level.scene().get_number("silverdash_y2"), 492);
  }
  MountainRoom level("22+");
  level.scene().set_double_if_absent("delete", 1);
  Sprite* prop = level.place(type_id::RoomProp, 1600, 0);
  prop->set_animation("1");
  prop->force_frame(99);
  level.run();
  EXPECT_TRUE(level.scene().has("delete")) << "no prop inside (1160, 1520) yet";
  prop->set_x(1200);
  level.run();
  EXPECT_FALSE(level.scene().has("delete"));
  EXPECT_TRUE(prop->is_destroyed());
}

// Room "33+": the stars stream only while the machine scene is at 2 and its clock lies strictly
// between 3820 and 5000.
TEST(MountainRooms, MachineStarsWindow) {
  for (const auto& [clock, stars] : {std::pair{3820.0, false}, std::pair{3821.0, true}, std::pair{5000.0, false}}) {
    MountainRoom level("33+");
    level.story().set_double_if_absent("accept_pimbrel", 1);
    level.story().set_double_if_absent("pimbrelmachine", 2);
    level.value(*level.mother, alt::Mother::cutscene) = 1;
    level.place(type_id::N_Black, 600, 400);
    level.scene().set_double_if_absent("cutscene", clock);
    level.f.total_time = 1;
    level.run();
    int made = 0;
    for (FrameObject* e : level.all(type_id::Effects)) made += sprite_of(*e).animation_is("Stars") ? 1 : 0;
    EXPECT_EQ(made > 0, stars) << clock;
  }
}

// The mountain's placeholder scenes deliver the keys their rooms wait for, through the engine (the
// pit's and the boat phase's written scenes are played in their rooms: mountain_demo_room_test.cpp).
TEST(MountainRooms, PlaceholderScenesDeliverTheirCues) {
  const struct {
    const char* scene;
    const char* key;
    double value;
  } cases[] = {{"mountain_klonderb", "e_active", 1}, {"mountain1", "dunmo", 0}, {"mountain_silver", "silfver4", 0},
               {"enter_veldrane", "infront", 0}, {"mountain_pit4", "buttjuice", 0}};
  for (const auto& c : cases) {
    LevelFixture level(LevelStart::game);
    const PlaceholderScene scene = cutscene_test::placeholder_named(c.scene);
    ASSERT_EQ(scene.name, c.scene);
    level.scene().set_double_if_absent("e_active", 0);
    cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
    cutscene_test::run(level, 200);
    EXPECT_TRUE(level.scene().has(c.key)) << c.scene;
    EXPECT_EQ(level.scene().get_number(c.key), c.value) << c.scene;
  }
}

}  // namespace
