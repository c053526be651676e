#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace water_test {

using namespace player_test;
namespace T = alt::Tavik;

constexpr double kSurface = 400;
constexpr double kAtSurface = kSurface + 96;  // the feet of a protagonist with its head at the surface
constexpr double kDeep = 650;  // the view's bottom is at 720

// A pool: a water body (Gadget kind 16) whose surface line is at 400, the ground below it.
class Pool : public Stage {
 public:
  explicit Pool(level_test::FixtureOptions options = {}) : Stage(options) {
    solid(0, 700, 1280, 32);
    water = place(type_id::Gadget, 0, kSurface);
    water->set_width(1280);
    water->set_height(300);
    value(*water, alt::Gadget::kind) = gadget_kind::water;
  }
  // In the water already, the feet at y.
  void swimming_at(double y) {
    put(300, y);
    m(M::water) = 1;
  }
  double& breath() { return value(tavik(), T::air); }
  double& health() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::health); }
  // The splash Randoms made so far.
  std::vector<FrameObject*> splashes() {
    std::vector<FrameObject*> out;
    for (FrameObject* r : all(type_id::Randoms)) {
      if (value(*r, alt::Randoms::type) == random_type::generator) out.push_back(r);
    }
    return out;
  }
  Sprite* water;
};

TEST(PlayerWater, ThePoolsSurfaceIsItsY) {
  Pool stage;
  EXPECT_EQ(stage.water->exact_y, kSurface);
  EXPECT_EQ(stage.water->get_box_edge(BoxEdge::top), kSurface);
}

// The feet must be more than a body's height below the surface: the head goes under.
TEST(PlayerWater, EntersWithTheHeadUnderTheSurface) {
  for (double depth : {90.0, 97.0}) {
    Pool stage;
    value(stage.arm(), alt::PlayerArm::overdrive) = 1000;
    stage.put(300, kSurface + depth, 2);
    stage.step();
    const bool in = depth > 96;
    EXPECT_EQ(stage.m(M::water), in ? 1 : 0) << depth;
    if (!in) continue;
    EXPECT_EQ(stage.plays_of(53), 1);
    EXPECT_TRUE(stage.tavik().animation_is("Tread Water"));
    EXPECT_EQ(stage.m(M::swimangle), 90);
    // A running overdrive is pushed past its end; the meter closes it in the same update.
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::overdrive), 0);
    std::vector<FrameObject*> splashes = stage.splashes();
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(stage.value(*splashes[0], alt::Randoms::Generator::kind), generator_kind::debris);
    EXPECT_EQ(stage.value(*splashes[0], alt::Randoms::Generator::Debris::scale), 0.75);
    EXPECT_EQ(splashes[0]->exact_x, 300);
    EXPECT_EQ(splashes[0]->exact_y, kSurface + depth - 75);
  }
}

// 50 breath a second under water (a full breath lasts 20 s), 12 less for each slow-breath item;
// strokes cost their boost unless "slowdrown" is set; the relaxed mode and cutscenes keep it full.
TEST(PlayerWater, TheBreathDrainsUnderWater) {
  struct Case {
    const char* name;
    double after_a_second;
  };
  const Case cases[] = {{"calm", 950}, {"three slow-breath items", 986}, {"relaxed mode", 1000}, {"in a cutscene", 1000}};
  for (const Case& c : cases) {
    Pool stage;
    const std::string name = c.name;
    if (name == "three slow-breath items") stage.stack_slots({10, 10, 10});
    if (name == "relaxed mode") stage.global(global_value::challenge_flag) = 1;
    stage.swimming_at(kDeep);
    if (name == "in a cutscene") stage.m(M::cutscene) = 1;
    stage.run(60);
    EXPECT_NEAR(stage.breath(), c.after_a_second, 1e-6) << c.name;
  }
  for (bool slowdrown : {false, true}) {
    Pool stage;
    if (slowdrown) stage.scene().set_double_if_absent("slowdrown", 1);
    stage.swimming_at(kDeep);
    value(stage.tavik(), T::swimboost) = 150;
    stage.step();
    const double stroke = slowdrown ? 0 : static_cast<float>(150 / 1.7) / 60.0;
    EXPECT_NEAR(stage.breath(), 1000 - 50.0 / 60 - stroke, 1e-6) << slowdrown;
  }
}

TEST(PlayerWater, OutOfBreathItDrownsInTicks) {
  Pool stage;
  stage.scene().set_double_if_absent("toplefthudshake", 0);
  stage.swimming_at(kDeep);
  stage.breath() = 0;
  stage.run(19);
  EXPECT_EQ(stage.health(), 100);
  stage.step();  // 20/60 s without breath
  EXPECT_EQ(stage.health(), 97);
  // The tick shakes the HUD for 12/60 s; the HUD, later in the same update, counts one of them.
  EXPECT_EQ(stage.scene().get_number("toplefthudshake"), 12 - 1);
  EXPECT_EQ(stage.plays_of(34), 1);
  EXPECT_FLOAT_EQ(stage.frequency_of(34), 4.0f);  // asked for 5; a channel plays at most 4 times as fast
  stage.run(9);
  EXPECT_EQ(stage.health(), 97);
  stage.step();  // then every 10/60 s
  EXPECT_EQ(stage.health(), 94);
}

TEST(PlayerWater, OnChallengeLevelTwoTheFirstTickIsLethal) {
  Pool stage;
  stage.global(global_value::challenge_level) = 2;
  stage.swimming_at(kDeep);
  stage.breath() = 0;
  stage.run(20);
  EXPECT_LE(stage.health(), 100 - 103);
}

// The ticks follow the drowning counter, not the updates: a second and a bit without breath
// drowns the same at 30, 60 and 144 updates a second.
TEST(PlayerWater, DrowningIsTheSameAtAnyFrameRate) {
  struct Rate {
    double fps;
    int updates;  // 65/60 s and a little more
  };
  for (const Rate& r : {Rate{30, 33}, Rate{60, 65}, Rate{144, 156}}) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / r.fps;
    Pool stage(options);
    stage.swimming_at(kDeep);
    stage.breath() = 0;
    stage.run(r.updates);
    EXPECT_EQ(stage.health(), 100 - 5 * 3) << r.fps;  // ticks at 20, 30, 40, 50 and 60
  }
}

TEST(PlayerWater, JumpsOutAtTheSurfaceUnlessDownIsHeld) {
  for (int controls : {int(bit::button_20), int(bit::button_20 | bit::down)}) {
    Pool stage;
    stage.swimming_at(kAtSurface);
    stage.step(controls);
    const bool out = controls == bit::button_20;
    EXPECT_EQ(stage.m(M::water), out ? 0 : 1) << controls;
    if (!out) continue;
    EXPECT_LT(stage.m(M::speed2), -600);
    EXPECT_EQ(stage.m(M::lockjump), 1);
    EXPECT_EQ(stage.m(M::air), air_state::rising);
    EXPECT_EQ(stage.plays_of(53), 1);
    EXPECT_EQ(stage.splashes().size(), 1u);
    stage.run(3, bit::button_20);  // holding jump does not jump again
    EXPECT_GT(stage.m(M::speed2), -700);
  }
}

// At the surface the breath is full again: with a gasp and a small splash when it was low.
TEST(PlayerWater, SurfacingRefillsTheBreath) {
  for (double breath : {500.0, 996.0}) {
    Pool stage;
    Sprite* meter = stage.place(type_id::HudPiece, 0, 0, 8);
    stage.value(*meter, alt::HudPiece::kind) = hud_piece_kind::follow_marker;
    stage.value(*meter, alt::HudPiece::opacity) = 20;
    meter->color.a = 51;
    stage.swimming_at(kAtSurface);
    stage.breath() = breath;
    stage.step();
    EXPECT_EQ(stage.breath(), 1000) << breath;
    // The meter is made fully opaque (350 %); with full air the HUD, later in the same update,
    // starts its fade at 750 % a second.
    EXPECT_EQ(stage.value(*meter, alt::HudPiece::opacity), 350 - 750.0 / 60) << breath;
    EXPECT_EQ(meter->color.a, 255) << breath;
    const bool gasp = breath < 995;
    EXPECT_EQ(stage.plays_of(53), gasp ? 1 : 0) << breath;
    if (gasp) {
      EXPECT_FLOAT_EQ(stage.frequency_of(53), 2.0f);
    }
    std::vector<FrameObject*> splashes = stage.splashes();
    ASSERT_EQ(splashes.size(), gasp ? 1u : 0u) << breath;
    if (gasp) {
      EXPECT_EQ(stage.value(*splashes[0], alt::Randoms::Generator::Debris::scale), 0.5);
    }
  }
}

TEST(PlayerWater, HeldAtTheSurfaceItTreadsLookingUp) {
  for (double aim : {-90.0, 0.0}) {
    Pool stage;
    stage.swimming_at(kSurface + 90);  // the head would be above the surface
    stage.m(M::swimangle) = aim;
    stage.step();
    EXPECT_EQ(stage.m(M::y), kAtSurface) << aim;
    EXPECT_EQ(stage.m(M::movestate), aim == -90 ? 1 : 0) << aim;
    if (aim == -90) {
      EXPECT_TRUE(stage.tavik().animation_is("Tread Water"));
    }
  }
}

// Drowning on the pool's floor, Up held swims him straight up off the floor to the surface, where
// he treads water, breathes and takes no more harm.
TEST(PlayerWater, OnTheFloorOutOfBreathUpSwimsItUpToBreathe) {
  Pool stage;
  stage.swimming_at(700);
  stage.breath() = 0;
  stage.run(60);
  ASSERT_EQ(stage.m(M::y), 700);
  ASSERT_LT(stage.health(), 100);
  const int passes = stage.run_until([&] { return stage.m(M::y) <= kAtSurface; }, 120, bit::up);
  ASSERT_GT(passes, 0) << "still at " << stage.m(M::y);
  EXPECT_EQ(stage.m(M::x), 300);  // straight up
  stage.run(30, bit::up);
  // Held at the surface each pass, he swims on up by the pass's stroke of 200 px/s after it.
  EXPECT_NEAR(stage.m(M::y), kAtSurface - 200.0 / 60, 1e-9);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);  // treading water
  EXPECT_EQ(stage.breath(), 1000);
  const double surfaced = stage.health();
  stage.run(60);
  EXPECT_EQ(stage.health(), surfaced);
  EXPECT_EQ(stage.m(M::y), kAtSurface);  // let go, he stays up
  EXPECT_EQ(stage.breath(), 1000);
}

}  // namespace
