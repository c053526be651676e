#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/objects/alterable_names/level.h"

namespace fast_fall_test {

using namespace player_test;

// The protagonist in the fast fall, as an upward recoil in the air leaves it.
class FastFall : public FloorStage {
 public:
  void falling_from(double y) {
    put(300, y, 1);
    m(M::speed2) = 0;
    m(M::multiy) = 0;
    m(M::move1) = special_state::fast_fall;
    for (alt::ValueSlot lock : {M::stop, M::dirlock, M::anilock}) m(lock) = 1;  // as lock_player leaves it
  }
};

TEST(PlayerFastFall, FallsAtAFixedSpeedAndThumpsOnTheGround) {
  FastFall stage;
  stage.falling_from(200);
  stage.call(update_fast_fall);
  EXPECT_DOUBLE_EQ(stage.m(M::y), 230);
  EXPECT_FALSE(stage.tavik().flags & kFlagVisible);
  EXPECT_TRUE(player::player_body(stage.f).flags & kFlagVisible);

  ASSERT_GT(stage.run_until([&] { return stage.m(M::move3) == 1; }, 60), 0);
  EXPECT_EQ(stage.m(M::y), kFloorTop);
  EXPECT_TRUE(stage.tavik().animation_is("Thump")) << stage.tavik().get_animation_name();
  EXPECT_TRUE(stage.tavik().flags & kFlagVisible);
  EXPECT_EQ(stage.plays_of(13), 1);
  EXPECT_EQ(stage.m(M::move1), special_state::fast_fall) << "still held while the thump plays";

  ASSERT_GT(stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 300), 0);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::multiy), 1);
  EXPECT_EQ(stage.m(M::y), kFloorTop);
}

// One puff of smoke every 3 units of the state clock while falling.
TEST(PlayerFastFall, TrailsSmoke) {
  FastFall stage;
  stage.falling_from(100);
  stage.m(M::move2) = 7;
  stage.call(update_fast_fall);
  EXPECT_EQ(stage.created(type_id::Effects).size(), 1u);
  EXPECT_EQ(stage.m(M::move2), 4);
}

// A fall from the ground lands at once; only the feet meet platforms.
TEST(PlayerFastFall, LandsOnSolidsAndPlatforms) {
  {
    FastFall stage;
    stage.falling_from(kFloorTop);
    stage.call(update_fast_fall);
    EXPECT_EQ(stage.m(M::move3), 1);
    EXPECT_EQ(stage.m(M::y), kFloorTop);
  }
  for (double top : {250.0, 180.0}) {  // under the feet after the step, or at the head only
    FastFall stage;
    stage.platform(200, top, 200);
    stage.falling_from(240);
    stage.call(update_fast_fall);
    EXPECT_EQ(stage.m(M::move3), top == 250 ? 1 : 0) << top;
    if (top == 250) {
      EXPECT_EQ(stage.m(M::y), 250);
    }
  }
}

// The attack control cancels the fall or the thump.
TEST(PlayerFastFall, TheAttackControlCancelsIt) {
  for (double landed : {0.0, 1.0}) {
    FastFall stage;
    stage.falling_from(200);
    stage.m(M::move3) = landed;
    stage.hold(alt::ControlState::Play::hold_attack) = 1;
    stage.call(update_fast_fall);
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << landed;
    EXPECT_EQ(stage.m(M::stop), 0) << landed;
    EXPECT_EQ(stage.m(M::speed2), 0) << landed;
  }
}

// The landing after the thump is a quiet one; a key already there keeps its value.
TEST(PlayerFastFall, TheNextLandingIsQuiet) {
  for (bool present : {false, true}) {
    FastFall stage;
    stage.falling_from(kFloorTop);
    stage.m(M::move3) = 1;
    if (present) stage.scene().set_double_if_absent("fucklanding", 7);
    stage.tavik().set_animation("Thump");
    stage.tavik().force_frame(11);
    stage.call(update_fast_fall);
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
    EXPECT_EQ(stage.scene().get_number("fucklanding"), present ? 7 : 0);
    EXPECT_TRUE(stage.scene().has("fucklanding"));
  }
}

}  // namespace
