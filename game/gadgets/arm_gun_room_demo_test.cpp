// The demo's arm gun room ("house" "32+"), loaded from the level file the content tool writes, as
// its door 20 brings the protagonist in: its spikes hurt whoever stands on them or crosses them,
// and a down press at its workbench opens the tweak pages.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace arm_gun_room_demo_test {

using level_test::LevelFixture;

// The room's floor line, and where its spikes and workbench stand (the content tool's layout).
constexpr double kFloorTop = 560;
constexpr double kSpikesLeft = 872, kSpikesRight = 968;
constexpr double kBenchX = 1180;

struct ArmGunRoom {
  LevelFixture level{level_test::LevelStart::game, [] {
                       level_test::FixtureOptions options;
                       options.centred_pictures = true;  // as the content's pictures hang
                       return options;
                     }()};
  ArmGunRoom() {
    area_test::enter_demo_room(level, "20,house,32+,1,0", 120);
    FrameObject& location = level.first(type_id::LocationObject);
    EXPECT_EQ(level.text(location, alt::LocationObject::room), "32+");
  }
  FrameObject& mother() { return level.first(type_id::Mother); }
  double health() { return level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health); }
  // The protagonist put down on the floor at x, left to settle.
  // (The box keeps its exact place in values of its own, which the movement follows.)
  void stand_at(double x) {
    mother().set_position(x, kFloorTop);
    level.value(mother(), alt::Mother::x) = x;
    level.value(mother(), alt::Mother::y) = kFloorTop;
    level.run(10);
  }
};

TEST(ArmGunRoomDemo, TheSpikesHurtAProtagonistStandingOrWalkingOnThem) {
  {
    ArmGunRoom room;
    room.stand_at(kSpikesLeft - 200);
    ASSERT_EQ(room.health(), 100) << "away from the spikes nothing hurts";
    ASSERT_EQ(room.mother().exact_x, kSpikesLeft - 200);
    room.stand_at((kSpikesLeft + kSpikesRight) / 2);
    EXPECT_LT(room.health(), 100) << "standing on them";
  }
  {
    ArmGunRoom room;
    room.stand_at(kSpikesLeft - 60);
    for (int i = 0; i < 30 && room.health() == 100; ++i) room.level.step(control_bit::right);
    EXPECT_LT(room.health(), 100) << "walking onto them";
  }
}

TEST(ArmGunRoomDemo, ADownPressAtTheWorkbenchOpensTheTweakPages) {
  ArmGunRoom room;
  room.stand_at(kBenchX - 20);
  EXPECT_FALSE(room.level.scene().has("newpause"));
  room.level.step(control_bit::down);
  room.level.step();
  // The first use of a bench in a game shows the tweaks' lore page before the crafting page.
  EXPECT_EQ(room.level.scene().get_number("newpause"), pause_page::tweak_lore);
  EXPECT_TRUE(room.level.story().has("firstworkbench"));
}

}  // namespace
