/*
 * Runs the waking scene through the scenes' root, one update at a time, on a stage set to house
 * 1+. One test forces the frames the scene waits for and checks the state it leaves behind; the
 * other withholds the landing frame, so the scene has to end by its clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/sounds.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_waking_test {

using scenes_test::SceneStage;

bool wrote_checkpoint(level_test::LevelFixture& level) {
  const auto files = level.files();
  return std::find(files.begin(), files.end(), "data/point") != files.end();
}

// The animation is played by hand: the bed reaches its frame 19, the landing its frame 4.
TEST(Waking, GetsUpLandsAndSavesACheckpoint) {
  SceneStage s("house", "1+");
  s.update();
  EXPECT_TRUE(s.hero().animation_is("Bed"));
  EXPECT_EQ(s.hero().get_frame(), 9);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 1);
  const size_t before = s.level.sounds().size();
  s.update_until([&] { return s.clock() >= 130; });
  ASSERT_EQ(s.level.sounds().size(), before + 2);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 30);
  // Frame 19 counts only from tick 290 up to 380, so the clock must pass 290 before it is forced.
  s.update_until([&] { return s.clock() >= 300; });
  s.hero().force_frame(19);
  s.update();
  EXPECT_TRUE(s.hero().animation_is("Land"));
  EXPECT_GE(s.clock(), 380);
  EXPECT_FALSE(wrote_checkpoint(s.level));
  s.hero().force_frame(4);
  s.update();
  // Exactly 0, because the scene returns right after its end and skips the clock's advance.
  EXPECT_EQ(s.clock(), 0);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 0);
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::autoplay), "x");
  EXPECT_TRUE(wrote_checkpoint(s.level));
  EXPECT_EQ(s.level.global(global_value::save_slot), -1);
}

// Without the landing frame the scene still hands control back, and says why.
TEST(Waking, EndsWhenTheLandingFrameNeverShows) {
  SceneStage s("house", "1+");
  s.update_until([&] { return s.clock() >= 380; });
  s.hero().force_frame(1);
  // From 380 the timeout at 450 is 70 ticks away, well within 200 updates.
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  // The loop also stops at its limit, so the flag is checked again.
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_NE(s.level.log().find("landing frame"), std::string::npos);
}

}  // namespace
