#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/scenes_test_support.h"

namespace scene_house2_stranger_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

struct StrangerStage : SceneStage {
  StrangerStage() : SceneStage("house", "2+", 3) {
    for (double id : {1.0, 9.0, 12.0}) place_actor(level, type_id::N_Drusanne, 700 + id, 544, id);
  }
};

// The talk, the wrench, the stranger and the fade, then one request for the blocky room 11+.
TEST(HouseTwoStranger, PlaysToTheHandOverOnce) {
  StrangerStage s;
  s.update();
  EXPECT_EQ(s.level.text(*driver(s.level, 12), alt::Demo::animation), "Wenzi");
  s.update_until([&] { return s.clock() >= 906; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{120, 121, 125, 127, 128, 135, 142, 145}));
  ASSERT_NE(driver(s.level, 13), nullptr);
  EXPECT_EQ(s.level.all(type_id::N_Black).size(), 1u);
  s.update_until([&] { return !s.request().empty(); }, 300);
  EXPECT_EQ(s.request(), "99,blocky,11+,1,1");
  EXPECT_EQ(s.clock(), 0);
  EXPECT_EQ(static_cast<Sprite&>(*s.level.all(type_id::Effects).back()).color.a, kOpaque);
  // The scene keeps its number and its flag for the next room, and starts nothing again here.
  const size_t lines = s.level.all(type_id::MenuElement).size();
  for (int i = 0; i < 5; ++i) s.update();
  EXPECT_EQ(s.clock(), 0);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 3);
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.all(type_id::MenuElement).size(), lines);
}

// Before 900 the skip brings the stranger; after 900 it only resets the stranger's pose. Either
// way the fade and the hand-over follow.
TEST(HouseTwoStranger, SkipBringsTheStrangerOnlyWhenHeIsNotThere) {
  for (double skip_at : {50.0, 920.0}) {
    SCOPED_TRACE(skip_at);
    StrangerStage s;
    s.level.value(*s.level.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
    s.update_until([&] { return s.clock() >= skip_at; });
    s.skip();
    EXPECT_GE(s.clock(), 995);  // and one advance
    EXPECT_LT(s.clock(), 997);
    EXPECT_EQ(s.level.all(type_id::N_Black).size(), 1u);
    EXPECT_EQ(driver(s.level, 1)->exact_x, 929);
    EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::x), 664);
    s.update_until([&] { return !s.request().empty(); }, 200);
    EXPECT_EQ(s.request(), "99,blocky,11+,1,1");
  }
}

// The worried villager turns to worry only while it stands exactly at x 928, and the turn moves it
// to 929, so it turns once.
TEST(HouseTwoStranger, WorriedVillagerTurnsOnceAtItsPlace) {
  StrangerStage s;
  s.update();
  FrameObject& d = *driver(s.level, 1);
  d.set_x(931);
  s.update();
  EXPECT_NE(s.level.text(d, alt::Demo::animation), "Worry");
  EXPECT_EQ(d.exact_x, 931);
  d.set_x(928);
  s.update();
  EXPECT_EQ(s.level.text(d, alt::Demo::animation), "Worry");
  EXPECT_EQ(s.level.value(d, alt::Demo::animstart), 4);
  EXPECT_EQ(s.level.value(d, alt::Demo::animend), 4);
  EXPECT_EQ(d.exact_x, 929);
  s.level.text(d, alt::Demo::animation) = "Walk";
  s.update();
  EXPECT_EQ(s.level.text(d, alt::Demo::animation), "Walk");
}

}  // namespace
