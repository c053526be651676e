#include <gtest/gtest.h>

#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/text_holder.h"

namespace npc_scenes_test {

using scenes_test::SceneStage;

// A row that ran shows it by its scene's clock, which every scene starts in its first update.
TEST(NpcScenes, RowsMatchAreaRoomAndSelectorExactly) {
  struct Case {
    const char* area;
    const char* room;
    double selector;
    bool runs;
  } cases[] = {
      {"house", "1+", 0, true},    // waking
      {"house", "1+", 1, true},    // the visitors
      {"house", "1+", 2, false},   // neither
      {"House", "1+", 0, false},   // letter case counts
      {"house", "1+2", 0, false},  // the room exactly
      {"blocky", "2+", 0, true},   // the gull pan, any selector
      {"blocky", "2+", 3, true},
      {"blocky", "13+", 1, true},  // the craft ride
      {"house", "3+", 0, false},   // the arrival runs as scene 1 only
      {"house", "3+", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " " + c.room + " " + std::to_string(c.selector));
    SceneStage s(c.area, c.room, c.selector);
    s.update();
    EXPECT_EQ(s.clock() > 0, c.runs);
  }
}

TEST(NpcScenes, DialogueHoldFollowsOpenBoxesUnlessLatched) {
  SceneStage s("nowhere", "1+");
  double& hold = s.level.value(s.anchor(), alt::ViewAnchor::dialogue_hold);
  double& latch = s.level.value(s.anchor(), alt::ViewAnchor::hold_latch);
  Sprite* box = s.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  s.level.value(*box, alt::MenuElement::element_id) = 3;
  s.update();
  EXPECT_EQ(hold, 1);
  s.level.value(*box, alt::MenuElement::life) = 10;  // closing: no longer holds
  s.update();
  EXPECT_EQ(hold, 0);
  hold = 1;
  latch = 1;
  s.update();
  EXPECT_EQ(hold, 1);
}

TEST(NpcScenes, ReadoutShowsHoldAndClock) {
  SceneStage s("nowhere", "1+");
  auto* readout = s.level.place<TextHolder>(type_id::ValueText, 0, 0, level_layer::hud);
  s.level.value(s.anchor(), alt::ViewAnchor::hold_latch) = 1;
  s.level.value(s.anchor(), alt::ViewAnchor::dialogue_hold) = 1;
  s.clock() = 12.5;
  s.update();
  EXPECT_EQ(readout->text, "1 , 12.5");
}

// A long frame carries the clock over a five-tick window: the step still runs, once, and the
// clock is never moved back; a clock held by the dialogue hold carries nothing over.
TEST(SceneClock, OneShotRunsOnceWhenALongFrameCarriesTheClockOverIt) {
  level_test::FixtureOptions slow;
  slow.frame_time = 10.0 / 60.0;
  level_test::LevelFixture level(level_test::LevelStart::bare, slow);
  level.place(type_id::ViewAnchor, 0, 0, level_layer::non_layout);
  GameFrame& f = level.f;
  scenes::jump_clock(f, 138);
  scenes::advance_clock(f, true);
  EXPECT_DOUBLE_EQ(scenes::clock(f), 148);
  EXPECT_TRUE(scenes::one_shot(f, 140));
  EXPECT_DOUBLE_EQ(scenes::clock(f), 148);
  EXPECT_FALSE(scenes::one_shot(f, 140));
  EXPECT_FALSE(scenes::one_shot(f, 150));
  // Held: the clock stands, and the window it stands before is not carried over later.
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::dialogue_hold) = 1;
  scenes::advance_clock(f, true);
  EXPECT_DOUBLE_EQ(scenes::clock(f), 148);
  EXPECT_FALSE(scenes::one_shot(f, 140));
  // At the normal rate the window is met inside and jumps the clock to its end.
  scenes::jump_clock(f, 150.5);
  EXPECT_TRUE(scenes::one_shot(f, 150));
  EXPECT_DOUBLE_EQ(scenes::clock(f), 155);
}

TEST(SceneClock, OnceActsOnTheFirstUpdateOfEachRun) {
  level_test::LevelFixture level(level_test::LevelStart::bare);
  GameFrame& f = level.f;
  const bool holds[] = {true, true, false, true};
  const bool acts[] = {true, false, false, true};
  for (int i = 0; i < 4; ++i) {
    f.frame_counter = 10 + i;
    EXPECT_EQ(scenes::once(f, 0, holds[i]), acts[i]) << i;
  }
}

}  // namespace
