// The forest's rooms, run through the area's room events as the dispatcher runs them for "wood".

#include <gtest/gtest.h>

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/noise_hunt.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace forest_rooms_test {

using area04_test::Forest;
namespace M = alt::Mother;

struct Room : Forest {
  explicit Room(const char* room) {
    FrameObject& loc = first(type_id::LocationObject);
    text(loc, alt::LocationObject::area) = "wood";
    text(loc, alt::LocationObject::room) = room;
  }
  void events(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      f.frame_counter += 1;
      call(run_section4_room_events);
      commit();
    }
  }
  void story_number(const char* key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
  int count(int type, alt::ValueSlot slot, double v) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && value(*o, slot) == v;
    return n;
  }
};

// The clearing's timeline: the arm at once (40), the hunt at the first pass from 85, the markers
// and the heart at 140.
TEST(HunterClearing, TimelineStartsTheHunt) {
  Room r("42+");
  Sprite* actor = r.place(type_id::Demo, 2400, 500);
  r.value(*actor, alt::Demo::id) = 1;
  r.scene().set_double_if_absent("startash", 0);
  r.events();
  EXPECT_EQ(r.scene().get_number("startash"), 40);
  EXPECT_EQ(r.count(type_id::Effects, alt::Effects::type, hunt::hunt_effect::arm_pose), 1);
  while (r.scene().get_number("startash") < 84) r.events();
  EXPECT_FALSE(r.flag(level_flag::noise_hunt));
  r.events();
  EXPECT_TRUE(r.flag(level_flag::noise_hunt));
  EXPECT_EQ(r.scene().get_number("startash"), 95);
  ASSERT_EQ(r.count(type_id::NPC, alt::NPC::type, npc_kind::forest_hunter), 1);
  EXPECT_EQ(r.count(type_id::HudPiece, alt::HudPiece::kind, hud_piece_kind::sight_marker), 1);
  while (r.scene().has("startash")) r.events();
  EXPECT_EQ(r.count(type_id::HudPiece, alt::HudPiece::kind, hud_piece_kind::partner_pointer), 1);
  EXPECT_EQ(r.count(type_id::Gadget, alt::Gadget::kind, gadget_kind::heart), 1);
  EXPECT_EQ(r.count(type_id::NPC, alt::NPC::type, npc_kind::forest_hunter), 1);
}

// Stage 5 and the upper right of the clearing: the checkpoint, stage 6, the walk and the scene.
TEST(HunterClearing, TheHuntersSceneStartsOnceAtStageFive) {
  Room r("42+");
  r.story_number("-theveldrane", 5);
  r.story().set_string_if_absent("party", "1");
  r.global(global_value::save_slot) = 2;
  r.mother->set_position(3100, 400);
  r.events();
  EXPECT_EQ(r.story().get_number("-theveldrane"), 6);
  EXPECT_EQ(r.story().get_string("party"), "");
  EXPECT_EQ(try_again_slot(r.f), -1);
  EXPECT_EQ(r.value(*r.mother, M::move1), special_state::walk_to_place);
  EXPECT_EQ(r.value(*r.mother, M::move3), 3216);
}

// Varrowyn's talk runs only through the trigger at (2876, 1280); one pass goes through several
// steps.
TEST(VarrowynsRoom, TalkAdvances) {
  for (double zone_x : {2876.0, 2877.0}) {
    Room r("17+");
    Sprite* zone = r.place(type_id::TriggerZone, zone_x, 1280);
    r.story_number("adrovna", 2);
    r.global(global_value::last_text_id) = 3928;
    r.events();
    if (zone_x != 2876) {
      EXPECT_FALSE(r.story().has("varrowyn"));
      continue;
    }
    EXPECT_EQ(r.story().get_number("varrowyn"), 1);
    EXPECT_EQ(r.text(*zone, alt::TriggerZone::record), "5,3950,0,0,Varrowyn,1,-1");
    r.global(global_value::last_text_id) = 3950;
    r.story().set_string_if_absent("map_pastry", "");
    r.events();
    EXPECT_EQ(r.story().get_number("varrowyn"), 3);
    EXPECT_EQ(r.story().get_number("adrovna"), 3);
    EXPECT_EQ(r.story().get_string("map_pastry"), "35,52,1");
    EXPECT_EQ(r.text(*zone, alt::TriggerZone::record), "5,3957,0,0,Varrowyn,1,-1");
  }
}

TEST(TowerPath, BeesMovePlatformsAndClearTheWallOnlyWhereItStands) {
  for (bool wall : {false, true}) {
    Room r("38+");
    Sprite* p = r.place(type_id::Platform, 100, 300);
    p->set_width(64);
    if (wall) r.place(type_id::SolidWall, 1840, 624);
    r.scene().set_double_if_absent("bees", 0);
    r.events();
    EXPECT_EQ(p->exact_x, 164);
    EXPECT_EQ(r.count(type_id::Gadget, alt::Gadget::kind, gadget_kind::secret_zone), wall ? 1 : 0);
  }
}

// The hunter's scene, through the engine: the hunter and its actor appear, then "seeash" and
// "startash" arrive in that order.
TEST(HunterClearing, TheHuntersSceneDeliversItsKeys) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  cutscene_test::start(level, hunter_scene(), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  EXPECT_TRUE(level.scene().has("seeash"));
  EXPECT_FALSE(level.scene().has("startash"));
  cutscene_test::run(level, 30);
  EXPECT_TRUE(level.scene().has("startash"));
}

}  // namespace
