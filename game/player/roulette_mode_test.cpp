#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_test_support.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace roulette_mode_test {

using namespace player_test;

class Roulette : public FloorStage {
 public:
  // The mode as the option switches it on, with a type and the time to the next spin.
  void switch_on(double type, double time, double mode = 5) {
    story_number("roulette_mode", mode);
    story_number("roulette_time", time);
    story_number("roulette_type", type);
  }
  double key(const char* name) { return story().get_number(name); }
  void states() { call(run_player_states_group); }
  int warnings() {
    int n = 0;
    for (FrameObject* e : created(type_id::Effects)) n += static_cast<Sprite*>(e)->animation_is("Warning");
    return n;
  }
};

// A spin draws the time to the next one (20 to 60 seconds) and the type, in that order; the warning
// shows in the next update; a new type 0 stops the protagonist at once.
TEST(PlayerRoulette, ASpinDrawsTheNextTypeAndWarns) {
  Roulette stage;
  stage.switch_on(4, 0.001);
  stage.m(M::speed) = 300;
  uint32_t seed = random_seed();
  stage.states();
  const int wait = 20 + random_int(seed, 41);
  const int type = random_int(seed, 12);
  EXPECT_EQ(stage.key("roulette_time"), wait);
  EXPECT_EQ(stage.key("roulette_type"), type);
  EXPECT_EQ(stage.key("roulette_mode"), 0);
  if (type == 0) { EXPECT_EQ(stage.m(M::speed), 0); }
  stage.states();
  EXPECT_EQ(stage.key("roulette_mode"), 5);
  EXPECT_EQ(stage.warnings(), 1);
}

// The types this part applies, one update each.
TEST(PlayerRoulette, TheTypesTakeHold) {
  {
    Roulette stage;
    stage.switch_on(6, 30);
    stage.states();
    EXPECT_EQ(stage.m(M::multix), 0.13);
  }
  {
    Roulette stage;
    stage.switch_on(7, 30);
    stage.story_number("subtractive_goal", 0);
    stage.story_number("subtractive_speed", 5);
    stage.states();
    EXPECT_EQ(stage.key("subtractive_goal"), 80);
    EXPECT_EQ(stage.key("subtractive_speed"), 0);
  }
  {
    Roulette stage;
    stage.switch_on(9, 30);
    stage.states();
    EXPECT_EQ(stage.global(global_value::slow_motion_timer), 5);
  }
  {
    Roulette stage;
    stage.switch_on(10, 30);
    stage.states();
    EXPECT_EQ(stage.tavik().color.a, 249);  // 98 % of 255, truncated
    EXPECT_EQ(stage.arm().color.a, 249);
  }
}

// Another character forces type 2 and a spin a second later, undoing the slow run.
TEST(PlayerRoulette, AnotherCharacterForcesTypeTwo) {
  Roulette stage;
  stage.switch_on(6, 30);
  stage.m(M::multix) = 0.13;
  stage.m(M::character) = player_character::shotgun_companion;
  stage.states();
  EXPECT_EQ(stage.key("roulette_type"), 2);
  EXPECT_NEAR(stage.key("roulette_time"), 1 - 1.0 / 60, 1e-9);
  EXPECT_EQ(stage.m(M::multix), 1);
}

// The clock counts real seconds: at a quarter speed it still runs a second a second; while the
// game stands still it stands still too.
TEST(PlayerRoulette, TheClockCountsRealSeconds) {
  for (float scale : {0.25f, 0.0f}) {
    Roulette stage;
    stage.switch_on(4, 30);
    const double frame_time = game_manager().frame_time;
    game_manager().time_scale = scale;
    game_manager().frame_time = frame_time * scale;
    for (int i = 0; i < 60; ++i) stage.states();
    game_manager().frame_time = frame_time;
    game_manager().time_scale = 1;
    EXPECT_NEAR(stage.key("roulette_time"), scale == 0 ? 30 : 29, 1e-5) << scale;
    EXPECT_FALSE(std::isnan(stage.key("roulette_time")));
  }
}

// The light of dark places: lit up to darkness 10; darker, only inside a light ring.
TEST(PlayerLight, TheProtagonistIsLitOnlyInTheLight) {
  struct Case {
    const char* name;
    double darkness;
    int ring_frame;   // 0: no ring
    double ring_dx;   // the ring's offset from the protagonist's centre
    float ring_angle, ring_height_share;
    bool lit;
  };
  const Case cases[] = {
      {"darkness 10", 10, 0, 0, 0, 1, true},
      {"darkness 11 without a ring", 11, 0, 0, 0, 1, false},
      {"inside an ellipse", 80, 1, 0, 0, 1, true},
      {"beside an ellipse", 80, 1, 200, 0, 1, false},
      {"inside a box", 80, 2, 0, 0, 1, true},
      // A cone aimed 20 degrees off the protagonist: within 22.5 at twice its image height, not
      // within 11.25 at its image height.
      {"a wide cone", 80, 3, -40, -20, 2, true},
      {"a narrow cone", 80, 3, -40, -20, 1, false},
  };
  for (const Case& c : cases) {
    Roulette stage;
    stage.story_number("subtractive", c.darkness);
    const double cx = stage.box().exact_x, cy = stage.box().exact_y - stage.box().get_height() / 2;
    if (c.ring_frame != 0) {
      Sprite* ring = stage.place(type_id::Effects, cx + c.ring_dx, cy);
      ring->set_position(cx + c.ring_dx, cy);
      ring->set_animation("Subtractive");
      ring->force_frame(c.ring_frame);
      ring->set_width(400);
      ring->set_height(static_cast<float>(ring->image_height() * c.ring_height_share));
      ring->set_angle(c.ring_angle);
      value(*ring, alt::Effects::type) = effect_kind::halo;
    }
    stage.states();
    EXPECT_EQ(stage.m(M::light) == 1, c.lit) << c.name;
  }
}

}  // namespace
