#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/move_states.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_desert_rooms_test {

using scenes_test::driver;
using scenes_test::SceneStage;
using scenes_test::texts;

FrameObject& box(SceneStage& s) { return s.level.first(type_id::Mother); }

// A room key that differs from the scene's only in length matches no scene.
TEST(DesertScenes, RoomKeysMatchAsWholeStrings) {
  for (const char* room : {"4", "4+x", "04+", "4+"}) {
    SceneStage s("desert", room, 1);
    s.count_passes = true;
    s.update();
    EXPECT_EQ(driver(s.level, 1) != nullptr, std::string(room) == "4+") << room;
  }
}

// Room 2+: the seated stranger, two lines, the protagonist gets up, the stranger walks off and is
// removed, "Thump", and the scene ends with a checkpoint and the mini-map refresh asked for.
TEST(DesertRoomTwo, StrangerTalksLeavesAndTheSceneSaves) {
  SceneStage s("desert", "2+", 1);
  s.count_passes = true;
  s.hero().set_animation("Thump");
  s.hero().stop_animation();
  s.update();
  FrameObject* d = driver(s.level, 1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Sit");
  EXPECT_EQ(s.level.all(type_id::N_Usselt).size(), 1u);
  s.update_until([&] { return s.clock() >= 160; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{248}));
  s.update_until([&] { return s.clock() >= 190; });
  s.hero().force_frame(13);  // the resumed animation reaches its end
  s.update();
  EXPECT_GE(s.clock(), 220);
  s.update_until([&] { return s.clock() >= 440; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{248, 250}));
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Walk");
  EXPECT_EQ(s.level.value(*d, alt::Demo::speedx), 625);
  s.update_until([&] { return s.clock() >= 590; });
  EXPECT_EQ(s.level.value(*d, alt::Demo::destroy), 1);
  EXPECT_TRUE(s.hero().animation_is("Thump"));
  s.update_until([&] { return s.clock() >= 640; });
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes)) << "the end waits for the thump's frame 11";
  s.hero().force_frame(11);
  s.update();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(s.level.global(global_value::save_slot), -1);
  EXPECT_EQ(cell(s.location(), alt::LocationObject::current_cell).number(), 1000);
  EXPECT_EQ(s.level.value(s.location(), alt::LocationObject::last_cell), 1001);
}

TEST(DesertRoomTwo, SkipBeforeTheFirstLineStillSaves) {
  SceneStage s("desert", "2+", 1);
  s.count_passes = true;
  s.update();
  s.add_skip_prompt();
  s.skip();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.global(global_value::save_slot), -1);
  ASSERT_NE(driver(s.level, 1), nullptr);
  EXPECT_EQ(s.level.value(*driver(s.level, 1), alt::Demo::destroy), 1);
}

// Room 4+: the companion runs ahead, speaks, summons (the screen shakes), opens roadblock 1, tires,
// speaks again and runs back, where she goes and the protagonist is released.
TEST(DesertRoomFour, CompanionOpensTheRoadblockAndRunsBack) {
  SceneStage s("desert", "4+", 1);
  s.count_passes = true;
  s.level.value(box(s), alt::Mother::move1) = special_state::walk_to_place;
  s.update();
  EXPECT_EQ(s.clock(), 0) << "the scene waits for the walk-in";
  s.level.value(box(s), alt::Mother::move1) = special_state::normal;
  s.update();
  FrameObject* d = driver(s.level, 1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.level.value(*d, alt::Demo::movex), box(s).exact_x + 128);
  s.update_until([&] { return s.clock() >= 20; });
  s.level.value(*d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{343}));
  s.update_until([&] { return s.clock() >= 150; });
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Summon");
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 5);
  s.update_until([&] { return s.clock() >= 300; });
  EXPECT_EQ(s.level.text(s.hero(), alt::Tavik::interact), "1,roadblock");
  EXPECT_EQ(texts(s.level), (std::vector<double>{343, 344}));
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Run");
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
  s.level.value(*d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(*d, alt::Demo::destroy), 1);
  EXPECT_EQ(s.level.value(box(s), alt::Mother::cutscene), 0);
}

// A companion who never gets back would hold the protagonist for good: the scene ends on its own
// some time after her last step, and says why.
TEST(DesertRoomFour, CompanionWhoNeverReturnsEndsTheSceneAfterAWhile) {
  SceneStage s("desert", "4+", 1);
  s.count_passes = true;
  s.update_until([&] { return s.clock() >= 880; });
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 60);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_NE(s.level.log().find("companion never came back"), std::string::npos);
}

}  // namespace
