#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/level.h"
#include "game/scenes/scenes_test_support.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace scene_vesh_town_rooms_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

void arrive(SceneStage& s, double id) { s.level.value(*driver(s.level, id), alt::Demo::stopped) = 1; }

// Room 6+: the companion runs in, four lines, crossed arms, and she runs back out and goes.
TEST(VeshTownRooms, RoomSixCompanionExplains) {
  SceneStage s("vesh", "6+", 1);
  place_actor(s.level, type_id::N_Tulvo, 900, 512, 1);
  s.update();
  ASSERT_NE(driver(s.level, 2), nullptr);
  EXPECT_EQ(s.level.value(*driver(s.level, 2), alt::Demo::movex), 480);
  s.update_until([&] { return s.clock() >= 30; });
  arrive(s, 2);
  s.update();
  EXPECT_NEAR(s.clock(), 101, 0.01);
  s.level.global(global_value::last_text_id) = 595;
  s.update();
  EXPECT_TRUE(s.hero().animation_is("Arms Crossed"));
  s.level.global(global_value::last_text_id) = 0;
  s.update_until([&] { return s.selector() == 0; }, 800);
  EXPECT_EQ(texts(s.level), (std::vector<double>{586, 589, 595, 602}));
  EXPECT_EQ(s.level.value(*driver(s.level, 2), alt::Demo::destroy), 1);
  EXPECT_EQ(s.level.value(*driver(s.level, 1), alt::Demo::nextanim), 2);
}

// Room 7+: one of three answers is recorded; a skip before any answer records "nobody" instead of a
// random guess, and keeps an earlier answer.
TEST(VeshTownRooms, RoomSevenQuestion) {
  for (double result : {0.0, 1.0, 2.0}) {
    SceneStage s("vesh", "7+", 1);
    s.level.story().remove("who_told_veldrane");
    s.update();
    arrive(s, 1);
    s.update_until([&] { return s.clock() >= 76; });
    // The companion's guess when she stopped: 0, 1 or 2.
    ASSERT_TRUE(s.level.story().has("who_told_veldrane"));
    EXPECT_GE(s.level.story().get_number("who_told_veldrane"), 0);
    EXPECT_LE(s.level.story().get_number("who_told_veldrane"), 2);
    s.level.global(global_value::last_textbox_id) = 644;
    s.level.global(global_value::dialogue_choice_result) = result;
    s.update();
    s.update();
    EXPECT_EQ(texts(s.level), (std::vector<double>{640, 646 + result}));
    EXPECT_EQ(s.level.story().get_number("who_told_veldrane"), result);
    s.update_until([&] { return s.selector() == 0; }, 50);
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
    EXPECT_EQ(s.level.value(*driver(s.level, 1), alt::Demo::destroy), 1);
  }
  for (bool earlier : {false, true}) {
    SceneStage s("vesh", "7+", 1);
    s.level.story().remove("who_told_veldrane");
    if (earlier) s.level.story().set_double_if_absent("who_told_veldrane", 2);
    s.update();
    arrive(s, 1);
    s.update_until([&] { return s.clock() >= 60; });
    const double guess = s.level.story().get_number("who_told_veldrane");
    if (earlier) {
      EXPECT_EQ(guess, 2) << "an earlier answer stays";
    }
    s.skip();
    EXPECT_EQ(s.level.story().get_number("who_told_veldrane"), guess) << "the skip keeps the guess";
  }
}

// A companion that never arrives back does not hold the protagonist: the scene ends after a while.
TEST(VeshTownRooms, RoomSevenEndsWithoutTheCompanionsReturn) {
  SceneStage s("vesh", "7+", 1);
  s.update();
  const int updates = s.update_until([&] { return s.selector() == 0; }, 2000);
  EXPECT_LT(updates, 2000);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(*driver(s.level, 1), alt::Demo::destroy), 1);
}

// Room 14+: the companion runs ahead, actor 1 turns as she arrives and speaks, she runs back and
// goes in the update she is told to; a skip ends through the normal end.
TEST(VeshTownRooms, RoomFourteenRunAheadAndBack) {
  SceneStage s("vesh", "14+", 1);
  FrameObject& speaker = place_actor(s.level, type_id::N_Tulvo, 1700, 512, 1);
  s.update();
  ASSERT_NE(driver(s.level, 3), nullptr);
  EXPECT_EQ(s.level.value(*driver(s.level, 3), alt::Demo::movex), 1920);
  arrive(s, 3);
  s.update();
  EXPECT_EQ(s.level.value(speaker, alt::Demo::direction), -1);
  s.update_until([&] { return s.selector() == 0; }, 200);
  EXPECT_EQ(texts(s.level), (std::vector<double>{695}));
  EXPECT_EQ(s.level.value(*driver(s.level, 3), alt::Demo::destroy), 1);

  SceneStage k("vesh", "14+", 1);
  k.update();
  k.skip();
  EXPECT_EQ(k.selector(), 0);
  EXPECT_FALSE(k.level.flag(level_flag::npc_scenes));
}

// Rooms 15+, 18+ and 25+ give the town's key after two lines, on the skip as well; the key's scene
// key keeps its first value.
TEST(VeshTownRooms, KeyHandOvers) {
  struct Case {
    const char* room;
    double opening, facing;
  };
  for (const Case& c : {Case{"15+", 689, -1}, Case{"18+", 682, 1}, Case{"25+", 677, 1}}) {
    for (bool skip : {false, true}) {
      SceneStage s("vesh", c.room, 1);
      place_actor(s.level, type_id::N_Tulvo, 900, 512, 1);
      s.level.scene().remove("got_vesh_key");
      FrameObject& controls = s.level.first(type_id::ControlState);
      s.level.text(controls, alt::ControlState::notice_request).clear();
      s.update();
      if (skip) s.skip();
      s.update_until([&] { return s.selector() == 0; }, 50);
      EXPECT_EQ(s.level.text(controls, alt::ControlState::notice_request), "5,4,681,0") << c.room;
      EXPECT_EQ(s.level.scene().get_number("got_vesh_key"), 0);
      EXPECT_TRUE(s.level.scene().has("got_vesh_key"));
      EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::direction), c.facing);
      EXPECT_EQ(texts(s.level), skip ? std::vector<double>{c.opening} : (std::vector<double>{c.opening, 680}));
    }
  }
}

// Room 25+, scene 2: walls and doors at both ends, the props blink and go, the ground bursts, and
// the fight's flag is set; no skip.
TEST(VeshTownRooms, ArenaCloses) {
  SceneStage s("vesh", "25+", 2);
  s.level.story().remove("veshfight1");
  Sprite* prop = s.level.place(type_id::RoomProp, 600, 300, level_layer::overlay);
  s.update();
  int walls = 0, doors = 0;
  for (FrameObject* o : s.level.all(type_id::ObstacleBox)) walls += s.level.value(*o, alt::ObstacleBox::wall_id) == scene_kind::arena_lock;
  for (FrameObject* o : s.level.all(type_id::Gadget)) doors += s.level.value(*o, alt::Gadget::kind) == scene_kind::arena_lock;
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(doors, 2);
  s.update_until([&] { return s.clock() >= 111; });
  EXPECT_FALSE(prop->is_visible());
  s.update_until([&] { return s.clock() >= 120; });
  EXPECT_TRUE(prop->is_visible());
  s.update_until([&] { return s.clock() >= 142; });
  EXPECT_TRUE(prop->is_destroyed());
  s.update_until([&] { return s.selector() == 0; }, 200);
  EXPECT_EQ(s.level.story().get_number("veshfight1"), 1);
  EXPECT_TRUE(s.level.story().has("vesh_lightup"));
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
}

}  // namespace
