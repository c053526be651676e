// The island's rooms 1 and 3: the story value, place and actors a pass turns into the next value
// and the scene it asks for; the arrival's objects and keys; the actors' dialogue zones.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace arrival_rooms_test {

struct ArrivalRoom : area03_test::IsleRoom {
  using IsleRoom::IsleRoom;
  void number(const char* key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
  double step() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::scene_step); }
};

TEST(IsleArrivalRooms, TheStoryCounterMovesOnByRoomPlaceAndActors) {
  struct Case {
    const char* room;
    double vesh;  // -1: absent
    double x;
    bool scientist;  // an N_Pimbrel stands in the room
    double after, step;
    bool scene;
  } cases[] = {
      {"1+", -1, 600, false, 0, 1, true},   // the arrival in the bed
      {"1+", 7, 600, false, 8, 2, true},    // back at night
      {"1+", 2, 600, false, 2, 0, false},
      {"3+", 0, 2300, true, 1, 1, true},    // the waking; the walk waits for the next update
      {"3+", 1, 2300, true, 2, 2, true},    // the walk to the scientist
      {"3+", 1, 2300, false, 1, 0, false},  // no scientist to walk to
      {"3+", 1, 2267, true, 1, 0, false},
      {"3+", 5, 2100, false, 6, 0, false},  // the companion's line
      {"3+", 5, 600, false, 7, 3, true},    // ... and already past the night walk's spot
      {"3+", 6, 1978, false, 7, 3, true},   // the night walk
      {"3+", 6, 1979, false, 6, 0, false},
      {"3+", 8, 600, false, 9, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.vesh) + " " + std::to_string(c.x));
    ArrivalRoom t(c.room);
    if (c.vesh >= 0) t.number("vesh", c.vesh);
    if (c.scientist) t.place(type_id::N_Pimbrel, 2500, 300);
    t.mother->set_position(c.x, 300);
    t.pass();
    EXPECT_EQ(t.story().get_number("vesh"), c.after);
    EXPECT_EQ(t.flag(level_flag::npc_scenes), c.scene);
    EXPECT_EQ(t.step(), c.step);
  }
}

// The two night scenes put the camera itself on the room's bed (room 1) or on the protagonist's
// spot (room 3); the arrival and the waking also set its `x` value, these two do not.
TEST(IsleArrivalRooms, TheNightScenesMoveTheCameraItself) {
  struct Case {
    const char* room;
    double vesh, camera_x;
  };
  for (const Case& c : {Case{"1+", 7, 656}, Case{"3+", 8, 1728}}) {
    SCOPED_TRACE(c.room);
    ArrivalRoom t(c.room);
    t.number("vesh", c.vesh);
    FrameObject& scroll = t.first(type_id::Scroll);
    scroll.set_position(100, 360);
    t.value(scroll, alt::Scroll::x) = 100;
    t.pass();
    EXPECT_EQ(scroll.exact_x, c.camera_x);
    EXPECT_EQ(scroll.exact_y, 360);
    EXPECT_EQ(t.value(scroll, alt::Scroll::x), 100);
  }
}

TEST(IsleArrivalRooms, TheArrivalPlacesDunmoAndKeepsTheKeysThatExist) {
  for (const bool had_keys : {false, true}) {
    SCOPED_TRACE(had_keys);
    ArrivalRoom t("1+");
    if (had_keys) {
      t.number("objective", 5);
      t.number("dunmo", 3);
    }
    t.pass();
    // "objective" is only replaced, "dunmo" only inserted.
    EXPECT_EQ(t.story().has("objective"), had_keys);
    if (had_keys) {
      EXPECT_EQ(t.story().get_number("objective"), 1732);
    }
    EXPECT_EQ(t.story().get_number("dunmo"), had_keys ? 3 : 0);
    FrameObject& m = t.first(type_id::Mother);
    EXPECT_EQ(t.value(m, alt::Mother::x), 656);
    EXPECT_EQ(t.value(m, alt::Mother::cutscene), 1);
    ASSERT_EQ(t.f.instances(type_id::N_Dunmo).size(), 1u);
    FrameObject& dunmo = t.first(type_id::N_Dunmo);
    EXPECT_EQ(dunmo.exact_x, 736);
    EXPECT_EQ(dunmo.exact_y, 670);
    FrameObject& actor = t.first(type_id::Demo);
    EXPECT_EQ(t.value(actor, alt::Demo::uid), dunmo.get_identity_value());
    EXPECT_EQ(t.value(actor, alt::Demo::direction), -1);
    // A second pass finds "vesh" and builds nothing more.
    t.pass();
    EXPECT_EQ(t.f.instances(type_id::N_Dunmo).size(), 1u);
  }
}

// The zones pair with the selected actors in list order, cycling; only a zone on its own actor's
// spot goes.
TEST(IsleArrivalRooms, ActorZonesGoOnlyOnTheirPairedActorsSpot) {
  ArrivalRoom t("3+");
  t.number("vesh", 2);
  t.place(type_id::Demo, 100, 200);
  t.place(type_id::Demo, 300, 200);
  Sprite* on_first = t.place(type_id::TriggerZone, 100, 200);
  Sprite* on_first_wrong_turn = t.place(type_id::TriggerZone, 100, 200);  // paired with the second
  Sprite* cycled = t.place(type_id::TriggerZone, 100, 200);               // the first again
  t.f.instances(type_id::Demo).select_all();
  t.call(remove_actor_trigger_zones);
  EXPECT_TRUE(on_first->is_destroyed());
  EXPECT_FALSE(on_first_wrong_turn->is_destroyed());
  EXPECT_TRUE(cycled->is_destroyed());
}

}  // namespace
