// The creature's jumps: the arc, a turning jump's timeline, the ground pound's landing, the ball
// jump's hand-over and a jump asked without a speed.

#include <gtest/gtest.h>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"

namespace creature_jump_test {

using area08_test::City;
using area08_test::animate;
namespace B = alt::BossPart::CityCreature;

using area08_test::Jump;

TEST(CreatureJump, TheArcPassesHalfWayToItsMiddlePoint) {
  struct Case {
    double t, x, y;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0.5, 100, -150}, Case{1, 200, 0}}) {
    City city;
    city.call([&] { compute_bezier_point_call(city.f, c.t, 0, 0, 100, -300, 200, 0, {type_id::BossPart}); });
    EXPECT_DOUBLE_EQ(city.key("bezierx"), c.x) << c.t;
    EXPECT_DOUBLE_EQ(city.key("beziery"), c.y) << c.t;
  }
  // The middle's sum is taken in single precision, then halved.
  EXPECT_EQ(creature_bezier_middle(0.1, 0.2), static_cast<double>(0.3f) * 0.5);
  EXPECT_EQ(creature_bezier_middle(4712, 4712), 4712);
}

// A turning jump at speed 1 gains 2/60 a pass: it turns in its 8th pass (0.25) and lands in its
// 30th; the landing stands at 10 ticks and hands back to the
// chooser at 30.
TEST(CreatureJump, ATurningJumpTurnsLandsAndRecovers) {
  Jump city(1, 300);
  city.set_key("mo_turn", 1);
  const double facing = city.key("mo_maind"), ground = city.key("mo_ground"), x = city.key("mo_mainx");
  animate(city);
  EXPECT_TRUE(city.played(sound_id::swing));
  EXPECT_EQ(city.key("mo_jumpgoy"), ground - 100);
  animate(city, 6);
  EXPECT_EQ(city.key("mo_turn"), 1);
  animate(city);
  EXPECT_EQ(city.key("mo_turn"), 2);
  EXPECT_EQ(city.key("mo_maind"), -facing);
  const double start_y = city.key("mo_jumpwasy");
  animate(city, 7);  // near the top
  EXPECT_LT(city.key("mo_mainy"), start_y - 100);
  EXPECT_EQ(city.passes_in(CreatureAnimation::jump), 30 - 15);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::landing));
  EXPECT_EQ(city.key("mo_mainy"), ground - 100);
  EXPECT_EQ(city.key("mo_mainx"), x);  // straight up and down
  EXPECT_EQ(city.value(*city.scroll, alt::Scroll::shake), 20);
  EXPECT_EQ(city.value(*city.scroll, alt::Scroll::shakevel), 15);
  EXPECT_TRUE(city.played(sound_id::crash));
  EXPECT_TRUE(city.played(sound_id::boom));
  animate(city, 10);
  EXPECT_EQ(city.key("mo_mainy"), ground - 190);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::landing));
  animate(city, 20);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::idle));
  EXPECT_EQ(city.key("mo_behave_busy"), 0);
}

TEST(CreatureJump, AGroundPoundSendsDirtWavesAndBombsOutAtItsLanding) {
  Jump city(0.35, 1600);
  city.scene().set_double_if_absent("mo_groundpound", 0);
  EXPECT_EQ(city.passes_in(CreatureAnimation::jump), 86);  // 1 / (2 x 0.35) s
  EXPECT_FALSE(city.scene().has("mo_groundpound"));
  EXPECT_EQ(city.value(*city.scroll, alt::Scroll::shake), 65);
  EXPECT_EQ(city.effects_of(effect_kind::falling_bomb), 2);
  int waves = 0;
  for (FrameObject* r : city.all(type_id::Randoms)) {
    waves += value(*r, alt::Randoms::Generator::kind) == generator_kind::fire_wave ? 1 : 0;
  }
  EXPECT_EQ(waves, 2);
}

TEST(CreatureJump, TheBallJumpHidesTheBodyAtFourTenths) {
  Jump city(1, 400);
  city.set_key("mo_ball", 1);
  EXPECT_EQ(city.passes_in(CreatureAnimation::jump), 13);  // just below 0.4 after 12
  EXPECT_EQ(city.key("mo_ball"), 2);
  for (FrameObject* p : city.all(type_id::BossPart)) {
    if (value(*p, B::kind) < creature_part::scene) { EXPECT_FALSE(p->is_visible()); }
  }
}

// A jump asked without a speed flies at the common jump's speed and lands.
TEST(CreatureJump, AJumpWithoutASpeedStillLands) {
  Jump city(0, 300);
  EXPECT_EQ(city.passes_in(CreatureAnimation::jump), 30);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::landing));
}

}  // namespace
