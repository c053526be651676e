#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace bed_test {

using namespace player_test;
namespace Z = alt::TriggerZone;

// The box stands on the floor at x 300, at the foot of an 80-wide bed centred on it.
class Beds : public FloorStage {
 public:
  Beds() {
    for (FrameObject* z : all(type_id::TriggerZone)) value(*z, Z::kind) = 0;
  }
  Sprite* bed(const std::string& record = "3,0") {
    Sprite* z = shaped(type_id::TriggerZone, 260, kFloorTop - 100, 80, 100);
    value(*z, Z::kind) = trigger_zone_kind::bed;
    text(*z, Z::record) = record;
    return z;
  }
  double& health() { return player::player_health(f); }
};

// The whole rest, stepped as the game runs it: lying down, the fader, both refills, getting up.
void expect_a_whole_rest(Stage& stage) {
  player::player_health(stage.f) = 20;
  value(stage.arm(), alt::PlayerArm::heat) = 700;
  stage.step(bit::down);
  EXPECT_EQ(stage.m(M::move1), special_state::bed_rest);
  EXPECT_EQ(stage.m(M::invincible), -500);
  EXPECT_EQ(stage.m(M::cutscene), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Bed"));
  const int updates = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 2000);
  ASSERT_GT(updates, 0);
  EXPECT_EQ(player::player_health(stage.f), 100);
  EXPECT_EQ(value(stage.arm(), alt::PlayerArm::heat), 0);
  EXPECT_EQ(stage.plays_of(8), 1);
  EXPECT_EQ(stage.plays_of(37), 2);
  EXPECT_EQ(stage.plays_of(10), 1);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::invincible), 0);
}

TEST(PlayerBed, ARestRefillsHealthAndGetsUpAgain) {
  Beds stage;
  stage.bed();
  expect_a_whole_rest(stage);
  EXPECT_TRUE(stage.tavik().animation_is("Land"));
}

// At eight updates a second the clock steps 7.5 ticks and jumps over the five-tick windows; each
// timed step still fires once, so the protagonist still gets up.
TEST(PlayerBed, ASlowFrameRateStillEndsTheRest) {
  level_test::FixtureOptions slow;
  slow.frame_time = 1.0 / 8;
  Stage stage(slow);
  for (FrameObject* z : stage.all(type_id::TriggerZone)) value(*z, Z::kind) = 0;
  stage.solid(0, kFloorTop, 1280, 32);
  stage.put(300, kFloorTop);
  Sprite* z = stage.shaped(type_id::TriggerZone, 260, kFloorTop - 100, 80, 100);
  value(*z, Z::kind) = trigger_zone_kind::bed;
  text(*z, Z::record) = "3,0";
  expect_a_whole_rest(stage);
}

TEST(PlayerBed, OnlyTheProtagonistOnLandRests) {
  struct Case {
    const char* name;
    double character, water, x;
    bool rests;
  };
  const Case cases[] = {
      {"the protagonist", 0, 0, 300, true},    {"at the bed's edge", 0, 0, 340, true},
      {"beside the bed", 0, 0, 341, false},    {"the shotgun companion", 1, 0, 300, false},
      {"the sword ally", 2, 0, 300, false},    {"in water", 0, 1, 300, false},
  };
  for (const Case& c : cases) {
    Beds stage;
    stage.bed();
    stage.put(c.x, kFloorTop);
    stage.m(M::character) = c.character;
    stage.m(M::water) = c.water;
    stage.hold(alt::ControlState::hold_vertical) = 1;
    stage.call(run_player_move_group);
    EXPECT_EQ(stage.m(M::move1) == special_state::bed_rest, c.rests) << c.name;
  }
}

// The bed's second token lays the protagonist facing left; the top challenge level recharges the
// stack slots at the first refill.
TEST(PlayerBed, FacingAndStackSlotsFollowTheBedAndTheChallenge) {
  struct Case {
    const char* record;
    double challenge;
    double facing;
    double active_after;
  };
  for (const Case& c : {Case{"3,1", 0, -1, 1}, Case{"3,0", 1, 1, 1}, Case{"3", 2, 1, 3}}) {
    Beds stage;
    stage.bed(c.record);
    stage.story_number("stackslots", 3);
    stage.story_number("stackactive", 1);
    stage.global(global_value::challenge_level) = c.challenge;
    stage.hold(alt::ControlState::hold_vertical) = 1;
    stage.call(run_bed_group);
    EXPECT_EQ(stage.m(M::direction), c.facing) << c.record;
    stage.m(M::move2) = 91;
    stage.call(run_bed_group);
    EXPECT_EQ(stage.story().get_number("stackactive"), c.active_after) << c.record;
    EXPECT_EQ(stage.m(M::move2), 95) << c.record;
  }
}

}  // namespace
