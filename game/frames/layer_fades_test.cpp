/*
 * Runs the two screen fades pass by pass on a bare level and checks the flags, global values and
 * layer tint they leave. Each test writes a starting state, calls one group and reads the result
 * back. The fixture fixes the frame time at 1/60 second, so a speed per second divided by 60 is
 * the step of one call; the expected numbers rest on that.
 */
#include "game/frames/layer_fades.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace layer_fades_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct FadeLevel : LevelFixture {
  FadeLevel() : LevelFixture(LevelStart::bare) {
    game_manager().frame_time = 1.0 / 60.0;
    // Past the first update, so the groups take their ordinary path; the tests of a visit's start
    // set this back to 0.
    global(global_value::level_started) = 1;
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    mother = place(type_id::Mother, 500, 400);
    anchor = place(type_id::ViewAnchor, 40, 30);
  }
  void fade(double from, double goal, double speed) {
    for (auto [key, v] : {std::pair{"subtractive", from}, std::pair{"subtractive2", 0.0},
                          std::pair{"subtractive_goal", goal}, std::pair{"subtractive_speed", speed}}) {
      // The first call makes a missing key and the second overwrites an existing one, so one level
      // can run several fades in a row.
      story().set_double_if_absent(key, v);
      story().set_double(key, v);
    }
  }
  double flag(const char* key) { return story().get_number(key); }
  const Layer& tint() { return f.layer(5); }

  Sprite* mother;
  Sprite* anchor;
};

TEST(SubtractiveFade, FadesUpToTheGoalExactlyAndTintsTheLayer) {
  FadeLevel level;
  level.fade(0, 60, 120);
  int passes = 0;
  // The goal turning to -1 marks the arrival; the cap of 100 keeps a fade that never arrives from
  // looping forever.
  while (level.flag("subtractive_goal") != -1 && passes < 100) {
    level.call(subtractive_group);
    ++passes;
  }
  EXPECT_NEAR(passes, 30, 1);  // half a second
  EXPECT_EQ(level.flag("subtractive"), 60);
  EXPECT_EQ(level.flag("subtractive_speed"), 0);
  EXPECT_EQ(level.tint().shader_id, 87);
  // Strength is a percentage of 255: 60 gives 153.
  EXPECT_EQ(level.tint().blend_color.a, 153);

  level.fade(60, 0, 240);  // and back down: the layer goes plain
  // 240 per second is 4 a pass, so 60 reaches 0 in 15 passes; the other five must leave it there.
  for (int i = 0; i < 20; ++i) level.call(subtractive_group);
  EXPECT_EQ(level.flag("subtractive"), 0);
  EXPECT_EQ(level.flag("subtractive_goal"), -1);
  EXPECT_EQ(level.tint().shader_id, 0);
  EXPECT_EQ(level.tint().blend_color.a, 0);
}

TEST(SubtractiveFade, EdgeCasesOfOnePass) {
  struct Case {
    const char* name;
    double from, goal, speed;
    double after, goal_after, alpha;
  };
  // Alpha is cut to a whole number: 39.5 percent of 255 is 100.7 and gives 100, and 50 percent is
  // 127.5 and gives 127. In the first row the step is 30 / 60 = 0.5, taken downwards from 40.
  const Case cases[] = {
      // The goal is reached at once, yet the value still moves once by the speed.
      {"goal equal to value", 40, 40, 30, 39.5, -1, 100},
      {"speed 0 jumps up", 0, 50, 0, 50, -1, 127},
      {"speed 0 jumps down", 80, 20, 0, 20, -1, 51},
      {"above 100 is opaque", 150, -1, 0, 150, -1, 255},
  };
  for (const Case& c : cases) {
    FadeLevel level;
    level.fade(c.from, c.goal, c.speed);
    level.call(subtractive_group);
    EXPECT_DOUBLE_EQ(level.flag("subtractive"), c.after) << c.name;
    EXPECT_EQ(level.flag("subtractive_goal"), c.goal_after) << c.name;
    EXPECT_EQ(level.tint().blend_color.a, c.alpha) << c.name;
  }
}

TEST(SubtractiveFade, FirstUpdateMakesTheKeysAndTheFullScreenPiece) {
  FadeLevel level;
  // Without a call to fade() the keys are absent, so the group itself has to make them in this
  // first update.
  level.global(global_value::level_started) = 0;
  level.call(subtractive_group);
  EXPECT_EQ(level.flag("subtractive_goal"), -1);
  EXPECT_TRUE(level.story().has("subtractive2"));
  const std::vector<Sprite*> made = level.created(type_id::Effects);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(value(*made[0], alt::Effects::type), effect_kind::view_backdrop_effect);
  EXPECT_EQ(std::make_pair(made[0]->x, made[0]->y), std::make_pair(40, 30));
  EXPECT_EQ(made[0]->layer, &level.f.layer(5));
}

TEST(OverlayFade, FadesOutInsideAZoneAndBackOutside) {
  FadeLevel level;
  Sprite* zone = level.place(type_id::Gadget, 500, 340);  // 36 x 36 around the protagonist's middle
  value(*zone, alt::Gadget::kind) = gadget_kind::secret_zone;
  level.global(global_value::overlay_visibility) = 100;
  level.call(overlay_fade_group);
  // One pass takes off 15, which is 900 per second, three times the rate of the way back; 85
  // percent of 255 is 216.75, cut to 216.
  EXPECT_NEAR(level.global(global_value::overlay_visibility), 85, 1e-9);
  EXPECT_EQ(level.f.layer(4).blend_color.a, 216);

  level.mother->set_position(900, 400);  // outside: back in at 300 per second, may overshoot 100
  // Steps of 5 carry 85 to 100 in three passes, and the fourth must add nothing. From 98 a step
  // still runs in full, to 103, and the alpha is held at 255.
  for (int i = 0; i < 4; ++i) level.call(overlay_fade_group);
  EXPECT_NEAR(level.global(global_value::overlay_visibility), 100, 1e-9);
  level.global(global_value::overlay_visibility) = 98;
  level.call(overlay_fade_group);
  EXPECT_NEAR(level.global(global_value::overlay_visibility), 103, 1e-9);
  EXPECT_EQ(level.f.layer(4).blend_color.a, 255);

  FadeLevel starting;  // a visit that starts inside a zone starts with the overlay gone
  Sprite* start_zone = starting.place(type_id::Gadget, 500, 340);
  value(*start_zone, alt::Gadget::kind) = gadget_kind::secret_zone;
  starting.global(global_value::level_started) = 0;
  starting.global(global_value::overlay_visibility) = 100;
  starting.call(overlay_fade_group);
  // The first update drops straight from 100 to 0 instead of taking the ordinary step of 15.
  EXPECT_EQ(starting.global(global_value::overlay_visibility), 0);
  EXPECT_EQ(starting.f.layer(4).blend_color.a, 0);
}

}  // namespace
