#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/areas/area01/area01.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/kit/testing/wall_boxes.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace area01_room_events_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace Pillar = alt::Gadget::Pillar;

// The area's rooms on a bare Level: the location, the camera, the view anchor, the protagonist.
struct Rooms : LevelFixture {
  explicit Rooms(const std::string& room = "1+") : LevelFixture(LevelStart::bare) {
    f.width = 4096;
    f.height = 1440;
    location = place(type_id::LocationObject, 0, 0);
    text(*location, alt::LocationObject::area) = "blocky";
    text(*location, alt::LocationObject::room) = room;
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 640, 360);
    mother = place(type_id::Mother, 100, 100);
    mother->set_collision_type(collision_type::box);
    place(type_id::Tavik, 100, 100);
    global(global_value::level_started) = 1;
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section1_room_events);
      commit();
    }
  }
  int count(int type) {
    int n = 0;
    for (FrameObject* o : all(type)) n += o->is_destroyed() ? 0 : 1;
    return n;
  }
  int gadgets(double kind) {
    int n = 0;
    for (FrameObject* g : all(type_id::Gadget)) n += !g->is_destroyed() && value(*g, alt::Gadget::kind) == kind;
    return n;
  }
  Sprite* location = nullptr;
  Sprite* mother = nullptr;
};

// The dispatcher's three tests: the text before "+", that text as a number, the whole room.
TEST(Area1Rooms, EachRoomStringRunsItsOwnGroup) {
  struct Case {
    const char* room;
    bool room2, room4;
  };
  for (const Case& c : {Case{"2+", true, false}, Case{"2+b", true, false}, Case{"12+", false, false},
                        Case{"02+", false, false}, Case{"04+", false, true}, Case{"4+", false, true},
                        Case{"05+", false, false}, Case{"14+", false, false}}) {
    Rooms r(c.room);
    r.story().set_double_if_absent("70+roadblock", 0);
    r.mother->set_position(100, 100);
    r.pass();
    EXPECT_EQ(r.story().has("cutsc1"), c.room2) << c.room;
    EXPECT_EQ(r.story().get_number("70+roadblock") == 1, c.room4) << c.room;
  }
}

TEST(Area1Rooms, RoomOneHasExactlyOneBlockerUntilTheBossRoom) {
  Rooms r("1+");
  r.pass(5);
  ASSERT_EQ(r.count(type_id::ObstacleBox), 1);
  FrameObject& box = *r.all(type_id::ObstacleBox)[0];
  EXPECT_EQ(box.exact_x, 2944);
  EXPECT_EQ(box.exact_y, 1072);
  EXPECT_EQ(box.get_width(), 64);
  EXPECT_EQ(box.get_height(), 160);
  Rooms after("1+");
  after.story().set_double_if_absent("boss1", 0);
  after.pass(3);
  EXPECT_EQ(after.count(type_id::ObstacleBox), 0);
}

TEST(Area1Rooms, NightFollowsRainOnlyWhereNightIsKept) {
  struct Case {
    double rain;
    bool has_night;
    double night_after;
    bool has_after;
  };
  for (const Case& c : {Case{1, false, 0, false}, Case{1, true, 1, true}, Case{2, true, 0, true}}) {
    Rooms r("6+");
    r.story().set_double_if_absent("rain", c.rain);
    if (c.has_night) r.story().set_double_if_absent("night", 0);
    r.pass();
    EXPECT_EQ(r.story().has("night"), c.has_after) << c.rain;
    EXPECT_EQ(r.story().get_number("night"), c.night_after) << c.rain;
  }
}

// Room 4: the roadblock ambush drops one spin charger once.
TEST(Area1Rooms, TheRoadblockAmbushMakesOneEnemy) {
  Rooms r("4+");
  r.story().set_double_if_absent("70+roadblock", 0);
  r.story().set_double_if_absent("help", 0);
  r.mother->set_position(4000, 960);
  r.pass(3);
  EXPECT_EQ(r.story().get_number("70+roadblock"), 1);
  EXPECT_EQ(r.story().get_number("help"), 7);
  ASSERT_EQ(r.count(type_id::NPC), 1);
  EXPECT_EQ(r.value(*r.all(type_id::NPC)[0], alt::NPC::type), npc_kind::spin_charger);
}

// Room 5's first entry: the boss met, a checkpoint, the player held and 24 pillar columns.
TEST(Area1Rooms, TheBridgeArenaBuildsItsPillarFloorOnce) {
  Rooms r("5+");
  r.global(global_value::next_object_id) = 40;
  r.global(global_value::level_started) = 0;
  r.pass();
  EXPECT_EQ(r.story().get_number("boss1"), 0);
  EXPECT_EQ(r.scene().get_number("b1pillars"), 41);
  EXPECT_TRUE(r.flag(level_flag::npc_scenes));
  EXPECT_EQ(r.gadgets(area01_gadget::pillar_top), 24);
  EXPECT_EQ(r.gadgets(area01_gadget::pillar_body), 24);
  std::vector<double> tops, solids;
  std::vector<int> frames;
  for (FrameObject* g : r.all(type_id::Gadget)) {
    if (r.value(*g, alt::Gadget::kind) != area01_gadget::pillar_top) continue;
    tops.push_back(g->exact_x);
    frames.push_back(static_cast<Sprite*>(g)->get_frame());
  }
  for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i + 1], i % 2 == 0 ? 1 : -1) << i;
  for (FrameObject* b : r.all(type_id::ObstacleBox)) {
    if (r.value(*b, alt::ObstacleBox::link_id) > -99) solids.push_back(b->exact_x);
  }
  ASSERT_EQ(tops.size(), 24u);
  ASSERT_EQ(solids.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(tops[i], 264 + 32.0 * static_cast<double>(i));
    EXPECT_EQ(solids[i], 256 + 32.0 * static_cast<double>(i));
  }
  r.global(global_value::level_started) = 1;
  r.pass(3);
  EXPECT_EQ(r.gadgets(area01_gadget::pillar_top), 24) << "built once";
  // A later visit only lays the fallen pillar.
  Rooms later("5+");
  later.story().set_double_if_absent("boss1", 0);
  later.global(global_value::level_started) = 0;
  later.pass();
  EXPECT_EQ(later.gadgets(area01_gadget::pillar_top), 0);
  EXPECT_EQ(later.gadgets(area01_gadget::fallen_pillar), 1);
}

// The hump's tent profile, and the player pushed up out of a raised solid.
TEST(Area1Rooms, PillarTopsFollowTheHumpAndThePlayerIsPushedOut) {
  Rooms r("5+");
  r.story().set_double_if_absent("boss1", 0);
  FrameObject& anchor = r.first(type_id::ViewAnchor);
  r.value(anchor, alt::ViewAnchor::TimelineFight::hump_x) = 640;
  r.value(anchor, alt::ViewAnchor::TimelineFight::hump_top_y) = 256;
  struct Case {
    double x, target;
  };
  std::vector<Sprite*> tops;
  for (const Case& c : {Case{128, 640}, Case{384, 448}, Case{640, 256}, Case{832, 448}, Case{1024, 640}}) {
    Sprite* top = r.place(type_id::Gadget, c.x, 640, level_layer::front);
    r.value(*top, alt::Gadget::kind) = area01_gadget::pillar_top;
    r.value(*top, Pillar::sway) = 1;
    r.value(*top, Pillar::follows_apex) = 1;
    tops.push_back(top);
  }
  Sprite* solid = r.place(type_id::ObstacleBox, 600, 600, level_layer::collisions);
  solid->set_width(64);
  solid->set_height(100);
  solid->set_collision_type(collision_type::box);
  r.mother->set_position(630, 650);
  r.pass();
  const double expected[] = {640, 448, 256, 448, 640};
  for (size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(r.value(*tops[i], Pillar::target_y), expected[i]) << i;
  EXPECT_FALSE(r.mother->overlaps(*solid));
  EXPECT_EQ(r.value(*r.mother, alt::Mother::y), r.mother->exact_y);
}

// Room 11's first story step: the player walks in past x 926 and the village counts 1.
TEST(Area1Rooms, TheVillageCountsItsFirstStep) {
  Rooms r("11+");
  r.mother->set_position(500, 1100);
  r.pass();
  EXPECT_EQ(r.story().get_number("village17"), 0);
  EXPECT_TRUE(r.story().has("village17"));
  r.mother->set_position(930, 1100);
  r.pass();
  EXPECT_EQ(r.story().get_number("village17"), 1);
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move3), 926);
  EXPECT_EQ(r.story().get_number("objective"), 0) << "an objective only written where it exists";
  EXPECT_TRUE(r.flag(level_flag::npc_scenes));
}

// Until the village's story reaches 10, room 11 starts with its gate shut: a 64 x 64 wall from its
// corner at (2688, 480).
TEST(Area1Rooms, Room11StartsWithItsGateWallUntilTheVillageReaches10) {
  for (const double village : {9.0, 10.0}) {
    SCOPED_TRACE(village);
    Rooms r("11+");
    area_test::GameHotSpots hot_spots;
    r.story().set_double_if_absent("village17", village);
    r.global(global_value::level_started) = 0;
    r.pass();
    if (village >= 10) {
      EXPECT_EQ(r.count(type_id::SolidWall), 0);
      continue;
    }
    EXPECT_TRUE(level_test::wall_over(r, {2688, 480, 64, 64}));
  }
}

// Back home, the square makes the return's progress key, sets up the kneeling friend's scene on
// the room's start and plays it once the protagonist reaches the upper left corner.
TEST(Area1Rooms, BackHomeTheSquarePlaysTheSadSceneInItsUpperLeftCorner) {
  Rooms r("12+");
  r.story().set_double_if_absent("backhome", 1);
  r.mother->set_position(1500, 600);
  r.global(global_value::level_started) = 0;
  r.pass();
  ASSERT_TRUE(r.story().has("blocky2")) << "inserted as the return begins";
  EXPECT_EQ(r.story().get_number("blocky2"), 0);
  bool kneeling = false;
  for (FrameObject* d : r.all(type_id::Demo)) {
    kneeling = kneeling || (r.value(*d, alt::Demo::id) == 1 && r.text(*d, alt::Demo::animation) == "Kneel");
  }
  EXPECT_TRUE(kneeling) << "the friend kneels at (736, 352)";
  r.global(global_value::level_started) = 1;
  r.story().set_double_if_absent("objective", 0);
  r.mother->set_position(900, 360);
  r.pass();
  EXPECT_EQ(r.story().get_number("blocky2"), 1);
  EXPECT_EQ(r.story().get_number("objective"), 1740);
  EXPECT_EQ(r.value(*r.mother, alt::Mother::move3), 896) << "walked to x 896";
}

// Room 13 advances the village's aftermath on each load from 13 to 16; room 18's farewell runs
// at once for a player already left of 622, and no marker is made.
TEST(Area1Rooms, TheAftermathAndTheFarewell) {
  Rooms r("13+");
  r.story().set_double_if_absent("village17", 13);
  for (int load = 0; load < 4; ++load) {
    r.global(global_value::level_started) = 0;
    r.pass();
  }
  EXPECT_EQ(r.story().get_number("village17"), 16);
  Rooms farewell("18+");
  farewell.story().set_double_if_absent("go_gavrosh", 2);
  farewell.mother->set_position(600, 528);
  farewell.global(global_value::level_started) = 0;
  farewell.pass();
  EXPECT_FALSE(farewell.story().has("go_gavrosh"));
  EXPECT_TRUE(farewell.story().has("glad_for_harrik"));
  EXPECT_EQ(farewell.count(type_id::N_Harrik2), 1);
  EXPECT_EQ(farewell.count(type_id::MenuElement), 0);
}

// Room 2's return: the placeholder scene "end_home", run through the engine, writes the fall's
// key; the craft falls in a fifth of a second and the debris flies.
TEST(Area1Rooms, TheReturnScenesKeysBringTheCraftDown) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene end_home = cutscene_test::placeholder_named("end_home");
  ASSERT_EQ(end_home.name, "end_home");
  cutscene_test::start(level, placeholder_scene_file(end_home), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  ASSERT_TRUE(level.scene().has("crashland"));
  Sprite* craft = level.place(type_id::Gadget, 1760, 400, level_layer::back);
  level.value(*craft, alt::Gadget::kind) = gadget_kind::crash_craft;
  level.story().set_double_if_absent("-midway", 10);
  for (int i = 0; i < 13 && level.scene().has("crashland"); ++i) level.call(area1_room2_events);
  EXPECT_FALSE(level.scene().has("crashland"));
  EXPECT_EQ(craft->exact_y, 1056);
  EXPECT_TRUE(craft->is_visible());
}

}  // namespace

namespace area01_room_events_test {

// A checkpoint the village asks for ("checkfuck") is saved; one that cannot be written is logged
// and leaves the save slot as it was, the run keeping it for a death's Try Again.
TEST(Area1Rooms, AVillageCheckpointReportsAFailedSave) {
  for (bool blocked : {false, true}) {
    LevelFixture level(LevelStart::game);
    level.step();
    if (blocked) std::filesystem::create_directories("data/point");  // a folder where the file should go
    level.global(global_value::save_slot) = 2;
    level.scene().set_double_if_absent("checkfuck", 0);
    level.clear_log();
    level.call(area1_room11_events);
    EXPECT_FALSE(level.scene().has("checkfuck"));
    EXPECT_EQ(level.global(global_value::save_slot), blocked ? 2 : -1) << blocked;
    EXPECT_EQ(try_again_slot(level.f), -1) << "a death returns to it either way: " << blocked;
    EXPECT_EQ(level.log().find("Checkpoint of the village not saved") != std::string::npos, blocked) << level.log();
  }
}

}  // namespace

namespace area01_room_events_test {

// Room 3 before the first boss: the smoke's loop starts with the room and a puff rises every 6
// ticks, one at most per pass.
TEST(Area1Rooms, TheWreckSmokesOnePuffPerSixTicks) {
  Rooms r("3+");
  r.place(type_id::ViewEdgeLeft, 0, 0);
  r.scene().set_double_if_absent("basefx_vol", 1);
  r.global(global_value::level_started) = 0;
  r.pass();
  ASSERT_TRUE(r.scene().has("smooker"));
  r.global(global_value::level_started) = 1;
  r.scene().set_double("smooker", 12);
  const size_t before = r.all(type_id::Effects).size();
  r.pass();
  EXPECT_EQ(r.all(type_id::Effects).size(), before + 1);
  EXPECT_EQ(r.scene().get_number("smooker"), 7);
  r.story().set_double_if_absent("boss1", 0);
  r.pass(12);
  EXPECT_EQ(r.all(type_id::Effects).size(), before + 1) << "no smoke once the boss was met";
}

}  // namespace
