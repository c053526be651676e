/*
 * Runs the bridge arrival scene of blocky 5+ along three paths: played out, skipped, and under
 * boss rush. Each test builds a fresh Bridge stage, moves the scene clock with update or
 * update_until, and reads the results back from the level's objects, globals and flags. The
 * landing holds the clock until the hero's animation is forced to frame 11, so a test that plays
 * past it must do that first. The played and skipped runs both end when npc_scenes clears, at
 * clock 905.
 */
#include <gtest/gtest.h>

#include "game/areas/area01/area01.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_bridge_arrival_test {

using scenes_test::SceneStage;
namespace Fighter = alt::N_Controller::Fighter;

// Blocky 5+ with the protagonist on the ground and two planks on the bridge.
struct Bridge : SceneStage {
  std::vector<Sprite*> planks;
  Bridge() : SceneStage("blocky", "5+") {
    level.value(level.first(type_id::Mother), alt::Mother::air) = air_state::grounded;
    for (double x : {600.0, 700.0}) {
      Sprite* p = level.place(type_id::Gadget, x, 640);
      level.value(*p, alt::Gadget::kind) = -5;
      planks.push_back(p);
    }
  }
  bool fight_on() { return level.f.state<Area01State>().timeline_fight; }
  // Finds the fight's NPC by its maxhealth of 700 and gives null while there is none, so the tests
  // assert on it before they read exact_y.
  FrameObject* target() {
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::maxhealth) == 700) return n;
    }
    return nullptr;
  }
};

TEST(BridgeArrival, LandsRumblesAndDropsTheControllerForTheFight) {
  Bridge s;
  // Read before the first update, so the later check counts just the ids handed out since then:
  // one by clock 606.
  const double first_id = s.level.global(global_value::next_object_id);
  s.update();
  EXPECT_EQ(s.clock(), 2);  // landed at once: on the ground
  EXPECT_TRUE(s.hero().animation_is("Thump"));
  EXPECT_GE(s.level.all(type_id::HudPiece).size(), 1u);
  s.update();
  EXPECT_EQ(s.clock(), 2);  // held until the thump's frame 11
  s.hero().force_frame(11);
  s.update();
  EXPECT_GT(s.clock(), 3);
  s.update_until([&] { return s.clock() >= 250; });
  EXPECT_TRUE(s.hero().animation_is("Scared"));
  EXPECT_EQ(s.level.value(*s.planks[0], alt::Gadget::value7), 1);
  s.update_until([&] { return s.clock() >= 590; });
  EXPECT_GE(s.level.value(*s.planks[1], alt::Gadget::value3), 610);
  EXPECT_FALSE(s.fight_on());
  s.update_until([&] { return s.clock() >= 606; });
  EXPECT_TRUE(s.fight_on());
  EXPECT_EQ(s.level.value(*s.planks[0], alt::Gadget::value3), 640);
  EXPECT_EQ(s.level.global(global_value::next_object_id), first_id + 1);
  ASSERT_NE(s.target(), nullptr);
  EXPECT_EQ(s.target()->exact_y, 844);
  ASSERT_EQ(s.level.all(type_id::N_Controller).size(), 1u);
  EXPECT_EQ(s.level.value(*s.level.all(type_id::N_Controller)[0], Fighter::vertical_speed), -1100);
  // No bridge box under the target: the bounces are passed over and the clock hands over at 905.
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
  EXPECT_EQ(s.clock(), 905);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 1);
}

// A skip makes the fight's objects where they stand ready and runs on from 870.
TEST(BridgeArrival, SkipPlacesTheEncounterAndRunsOnFrom870) {
  Bridge s;
  s.update();
  s.skip();
  EXPECT_GE(s.clock(), 870);
  EXPECT_TRUE(s.fight_on());
  ASSERT_NE(s.target(), nullptr);
  // This is 48 less than the 844 that the played run sees at clock 606.
  EXPECT_EQ(s.target()->exact_y, 796);
  EXPECT_EQ(s.level.value(*s.planks[1], alt::Gadget::value8), 1);
  EXPECT_TRUE(s.hero().animation_is("Scared"));
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 100);
  EXPECT_EQ(s.clock(), 905);
}

TEST(BridgeArrival, BossRushJumpsToTheRumbleAndOnTo560) {
  Bridge s;
  // The landing still holds the clock under boss rush; it is the release at frame 11 that jumps to
  // 440 or later.
  s.level.story().set_double_if_absent("bossrush", 1);
  s.update();
  s.hero().force_frame(11);
  s.update();
  EXPECT_GE(s.clock(), 440);
  s.update();
  EXPECT_GE(s.clock(), 560);
}

}  // namespace
