#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace short_special_states_test {

using namespace player_test;
namespace Z = alt::TriggerZone;

class ShortStates : public Stage {
 public:
  explicit ShortStates(level_test::FixtureOptions options = {}) : Stage(options) {
    for (FrameObject* z : all(type_id::TriggerZone)) value(*z, Z::kind) = 0;
    solid(0, kFloorTop, 1280, 32);
    put(300, kFloorTop);
  }
  void states() {
    call(run_player_states_group);
    hold(alt::ControlState::hold_vertical) = 0;
  }
  // Updates of the states group until `done`, at most `limit`.
  template <class Done>
  int states_until(Done done, int limit) {
    for (int n = 1; n <= limit; ++n) {
      states();
      if (done()) return n;
    }
    return -1;
  }
  Sprite* scare_effect(float width) {
    Sprite* e = place(type_id::Effects, 600, 300);
    value(*e, alt::Effects::type) = effect_kind::exhaust_bursts;
    value(*e, alt::Effects::cutscene) = effect_mark::third_piece;
    e->set_width(width);
    return e;
  }
};

// A shock lasts its `move3` ticks, but never less than 100; balancing's clock runs twice as fast.
TEST(PlayerShortStates, AShockAndABalanceLastTheirTimes) {
  struct Case {
    const char* name;
    double state, length;
    int updates;
  };
  // The clocks start at 10 in the first update: 90 more ticks, 140 more, 25 double steps.
  for (const Case& c : {Case{"a short shock", 50, 40, 91}, Case{"a long shock", 50, 150, 141},
                        Case{"a balance of 60", 51, 60, 26}}) {
    ShortStates stage;
    stage.m(M::move1) = c.state;
    stage.m(M::move3) = c.length;
    const int updates = stage.states_until([&] { return stage.m(M::move1) == special_state::normal; }, 400);
    EXPECT_EQ(updates, c.updates) << c.name;
    EXPECT_EQ(stage.m(M::stop), 0) << c.name;
  }
}

TEST(PlayerShortStates, AShockFlashesBlueAndEndsInvincible) {
  ShortStates stage;
  stage.m(M::move1) = special_state::shocked;
  stage.states();
  EXPECT_TRUE(stage.tavik().animation_is("Shocked"));
  EXPECT_EQ(stage.global(global_value::hit_stop_timer), 8);
  EXPECT_EQ(stage.plays_of(63) + stage.plays_of(65) + stage.plays_of(83), 3);
  stage.states();
  stage.states();
  EXPECT_EQ(stage.tavik().color.b, 254);  // blue from 2.5 ticks into each five
  stage.states_until([&] { return stage.m(M::move1) == special_state::normal; }, 200);
  EXPECT_EQ(stage.m(M::invincible), 97);
  EXPECT_EQ(stage.tavik().color.r, 255);
}

// The scare zone: down pressed at its foot (within its margin) scares the protagonist; the scare
// effects grow to twice their image width, and reaching it, exactly or past, starts the cutscene.
TEST(PlayerShortStates, AScareEndsInTheCutsceneWhenTheEffectsAreFull) {
  // At 50 updates a second the effects grow exactly 40 pixels an update.
  level_test::FixtureOptions fifty;
  fifty.frame_time = 1.0 / 50;
  for (bool lands_exactly : {true, false}) {
    ShortStates stage(fifty);
    Sprite* z = stage.shaped(type_id::TriggerZone, 280, kFloorTop - 100, 40, 100);
    stage.value(*z, Z::kind) = trigger_zone_kind::scare_zone;
    text(*z, Z::record) = "16,0,0,0,0,0,0,0,0,30";
    Sprite* e = stage.scare_effect(1);
    const double twice = 2.0 * e->image_width();
    // Either one step short of twice its width (it lands exactly on it) or some way below.
    e->set_width(static_cast<float>(lands_exactly ? twice - 40 : twice - 100));
    stage.put(349, kFloorTop);
    stage.hold(alt::ControlState::hold_vertical) = frame_units();
    stage.states();
    EXPECT_EQ(stage.m(M::move1), special_state::scared);
    EXPECT_TRUE(stage.tavik().animation_is("Scared"));
    stage.states_until([&] { return stage.m(M::cutscene) == 1; }, 120);
    EXPECT_EQ(stage.m(M::cutscene), 1) << lands_exactly;
    EXPECT_EQ(e->get_width(), twice) << lands_exactly;
  }
}

TEST(PlayerShortStates, AScareNeedsThePressWithinTheMargin) {
  ShortStates stage;
  Sprite* z = stage.shaped(type_id::TriggerZone, 280, kFloorTop - 100, 40, 100);
  stage.value(*z, Z::kind) = trigger_zone_kind::scare_zone;
  text(*z, Z::record) = "16,0,0,0,0,0,0,0,0,30";
  stage.scare_effect(1);
  stage.put(351, kFloorTop);
  stage.hold(alt::ControlState::hold_vertical) = 1;
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
}

// A scare zone in a room without scare effects would hold the protagonist for good.
TEST(PlayerShortStates, AScareWithoutItsEffectsLetsGo) {
  ShortStates stage;
  stage.m(M::move1) = special_state::scared;
  stage.m(M::stop) = 1;
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_NE(stage.log().find("Scare zone without scare effects"), std::string::npos);
}

// Meditating drops a charge after 1.4 seconds, then one every 1.2 while slots are free; with every
// slot active nothing drops and the clock keeps growing; stopping clears it.
TEST(PlayerShortStates, MeditationDropsChargesWhileSlotsAreFree) {
  ShortStates stage;
  stage.story_number("stackslots", 3);
  stage.story_number("stackactive", 1);
  stage.tavik().set_animation("Meditate");
  double& reserve = value(stage.tavik(), alt::Tavik::quadreserve);
  reserve = 0;
  const int first = stage.states_until([&] { return reserve > 0; }, 200);
  EXPECT_NEAR(first, 84, 1);
  const int second = stage.states_until([&] { return reserve > 1; }, 200);
  EXPECT_NEAR(second, 72, 1);
  stage.story_number("stackactive", 3);
  for (int i = 0; i < 120; ++i) stage.states();
  EXPECT_EQ(reserve, 2);
  EXPECT_GT(stage.scene().get_number("meditating_tavik"), 2);
  stage.tavik().set_animation("Idle");
  stage.states();
  EXPECT_FALSE(stage.scene().has("meditating_tavik"));
}

// The dress: from frame 4 of its entry the protagonist is locked in "Dress" and walks at 75 pixels
// a second while a direction is held.
TEST(PlayerShortStates, TheDressWalksSlowly) {
  ShortStates stage;
  stage.tavik().force_frame(4);
  stage.m(M::move1) = special_state::dressing;
  stage.states();
  EXPECT_EQ(stage.m(M::move3), 1);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Dress"));
  stage.hold(alt::ControlState::hold_horizontal) = -1;
  const double x = stage.m(M::x);
  stage.states();
  EXPECT_EQ(stage.m(M::direction), -1);
  EXPECT_NEAR(stage.m(M::x), x - 75.0 / 60, 1e-9);
  EXPECT_TRUE(stage.tavik().animation_is("Dress Walk"));
}

}  // namespace
