#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/player_objects.h"

namespace special_states_test {

using namespace player_test;
namespace T = alt::Tavik;

class States : public Stage {
 public:
  void run_states() {
    call(run_player_states_group);
  }
  double& t(alt::ValueSlot slot) { return value(tavik(), slot); }
};

TEST(PlayerStates, TheStateClock) {
  struct Case {
    const char* name;
    double move1, clock_after;
  };
  const Case cases[] = {
      {"normal control clears it", 0, 0},
      {"a state counts it up", 3, 11},
      {"a hang keeps it", -1, 10},
      {"balancing counts it twice", 51, 12},
  };
  for (const Case& c : cases) {
    States stage;
    stage.m(M::move1) = c.move1;
    stage.m(M::move2) = 10;  // past the balance's own start
    stage.m(M::move3) = 100;  // and short of its end
    stage.run_states();
    EXPECT_EQ(stage.m(M::move2), c.clock_after) << c.name;
  }
}

// The locked pose of a world gadget ends by itself after 10 units of its clock.
TEST(PlayerStates, TheShortLockedPoseEndsItself) {
  States stage;
  stage.put(300, 300);
  stage.solid(0, 300, 1280, 32);
  stage.m(M::move1) = special_state::locked_pose;
  stage.m(M::stop) = 1;
  stage.run(9);
  EXPECT_EQ(stage.m(M::move1), special_state::locked_pose);
  stage.step();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
}

TEST(PlayerStates, TheChargesHeldStayWithinTheirMost) {
  struct Case {
    double held, most, after;
  };
  for (const Case& c : {Case{7, 5, 5}, Case{-2, 5, 0}, Case{3, -4, 0}, Case{3, 5, 3}}) {
    States stage;
    stage.t(T::quadno) = c.held;
    stage.t(T::quadmax) = c.most;
    stage.run_states();
    EXPECT_EQ(stage.t(T::quadno), c.after) << c.held << " of " << c.most;
  }
}

// Collected charges are banked as a room starts, two and a half times while the power is active.
TEST(PlayerStates, TheReserveIsBankedAsARoomStarts) {
  struct Case {
    double active, level_started, after;
  };
  for (const Case& c : {Case{1, 0, 10}, Case{0, 0, 4}, Case{1, 1, 0}}) {
    States stage;
    stage.t(T::quadmax) = 20;
    stage.t(T::quadreserve) = 4;
    stage.t(T::quadactive) = c.active;
    stage.global(global_value::level_started) = c.level_started;
    stage.run_states();
    EXPECT_EQ(stage.t(T::quadno), c.after) << c.active << " " << c.level_started;
    EXPECT_EQ(stage.t(T::quadreserve), c.level_started == 0 ? 0 : 4);
  }
}

// While the power runs the protagonist is tinted dark, unless the hurt flashing owns its colours;
// when it runs out the colour is white again. The alpha is kept.
TEST(PlayerStates, ThePowerTintsDarkWhileItRuns) {
  for (bool invincible : {false, true}) {
    States stage;
    Sprite& t = stage.tavik();
    t.color = {255, 255, 255, 128};
    stage.t(T::quad) = 2;
    stage.m(M::invincible) = invincible ? 20 : 0;
    stage.run_states();
    EXPECT_EQ(stage.t(T::quad), 1);
    EXPECT_EQ(t.color.r, invincible ? 255 : 60) << invincible;
    EXPECT_EQ(t.color.g, invincible ? 255 : 60) << invincible;
    EXPECT_EQ(t.color.a, 128);
    stage.run_states();
    EXPECT_EQ(t.color.r, 255) << invincible;
    EXPECT_EQ(t.color.a, 128);
  }
}

TEST(PlayerStates, DarkPlacesAboveTenNeedTheLightTest) {
  for (double darkness : {10.0, 11.0}) {
    States stage;
    stage.story().set_double_if_absent("subtractive", darkness);
    stage.story().set_double("subtractive", darkness);
    stage.m(M::light) = 0.5;
    stage.run_states();
    EXPECT_EQ(stage.m(M::light), darkness > 10 ? 0 : 1) << darkness;
  }
}

// Keys that live one update, or only while their state lasts.
TEST(PlayerStates, ShortLivedKeysGo) {
  for (double move1 : {special_state::normal, special_state::hunter_grabbed}) {
    States stage;
    stage.scene().set_double_if_absent("moved_to_place", 1);
    stage.scene().set_double_if_absent("banuna", 6);
    stage.scene().set_double_if_absent("meditating_tavik", 1);
    stage.m(M::move1) = move1;
    stage.run_states();
    EXPECT_FALSE(stage.scene().has("moved_to_place"));
    EXPECT_EQ(stage.scene().has("banuna"), move1 == special_state::hunter_grabbed) << "the hunter's grab keeps its step";
    EXPECT_FALSE(stage.scene().has("meditating_tavik"));
  }
}

}  // namespace
