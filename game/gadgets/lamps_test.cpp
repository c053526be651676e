/*
 * Checks the lamp events by running the lamp group pass by pass and reading the lamp's values and
 * whether its pieces show. The stage writes the lamp's times before the first pass, because
 * start_dark is read when the pieces are made, then keeps the pieces that pass created. Outside a
 * flicker each pass adds one to a cycling lamp's clock, so the tests count passes as time.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace lamps_test {

using gadget_test::Stage;
namespace L = alt::Gadget::Lamp;

struct LampStage : Stage {
  explicit LampStage(double lit_time = 30, double dark_time = 30, double start_dark = 0) {
    // At 0 every flicker would be cut off in the pass that starts it.
    level.global(global_value::level_started) = 1;
    lamp = gadget(gadget_kind::lamp, 400, 300);
    v(lamp, L::lit_time) = lit_time;
    v(lamp, L::dark_time) = dark_time;
    v(lamp, L::start_dark) = start_dark;
    pass();
    pieces = made(type_id::Effects);
    level.commit();
  }
  void pass() { group(subtractive_light_group, gadget_kind::lamp); }
  // A lamp's pieces are switched together, so the first one stands for all four.
  bool shown() const { return pieces.at(0)->is_visible(); }
  Sprite* lamp = nullptr;
  std::vector<Sprite*> pieces;
};

TEST(Lamps, FourPiecesHangFromTheArmOnTheSideTheLampFaces) {
  LampStage s;
  ASSERT_EQ(s.pieces.size(), 4u);
  const int layers[] = {level_layer::subtractive, level_layer::front, level_layer::subtractive, level_layer::front};
  for (int i = 0; i < 4; ++i) {
    Sprite* p = s.pieces[static_cast<size_t>(i)];
    EXPECT_EQ(p->x, 480);
    EXPECT_EQ(p->y, 348);
    EXPECT_EQ(p->layer->index, layers[i]);
    EXPECT_EQ(s.v(p, alt::Effects::type), effect_kind::halo);
    EXPECT_EQ(s.v(p, alt::Effects::movedir), s.v(s.lamp, alt::Gadget::id));
  }
  EXPECT_EQ(s.pieces[1]->color.a, 63);
  EXPECT_EQ(s.pieces[2]->get_angle(), 90);
  EXPECT_EQ(s.v(s.lamp, L::lit), 1);
  EXPECT_EQ(s.v(s.lamp, L::cycling), 1);

  LampStage mirrored;
  Sprite* other = mirrored.gadget(gadget_kind::lamp, 400, 300);
  // The sign of the width is the side the lamp faces, so it must be flipped before the pass that
  // makes the pieces: 400 - 80 = 320.
  other->set_width(-other->get_width());
  mirrored.pass();
  EXPECT_EQ(mirrored.made(type_id::Effects).at(0)->x, 320);
}

TEST(Lamps, ACyclingLampFlickersBetweenItsLitAndDarkTimes) {
  LampStage s;
  std::string seen;
  for (int i = 0; i < 70; ++i) {
    s.pass();
    seen += s.shown() ? '#' : '.';
  }
  // Lit until the clock reaches 30 (the first pass counted one), then the flicker: three shown,
  // three hidden, ... over 21/60 s, then dark.
  EXPECT_EQ(seen.substr(0, 28), std::string(28, '#'));
  // The flicker clock reads 1.1 in its first pass, so two passes show before 3.1 hides; at 21.1
  // the pieces show once more and the clock is cleared, giving four at the end.
  EXPECT_EQ(seen.substr(28, 21), "##...###...###...####");
  EXPECT_EQ(seen.substr(49, 10), std::string(10, '.'));
  EXPECT_EQ(s.v(s.lamp, L::lit), 0);
}

TEST(Lamps, LampsThatStartDarkOrHaveNoLitTimeStayAsTheyAre) {
  LampStage dark(30, 30, 1);
  LampStage steady(0, 30, 0);
  // 120 passes outlast a full cycle of 30 + 30 and two flickers of 21, which is 102.
  for (int i = 0; i < 120; ++i) {
    dark.pass();
    steady.pass();
    ASSERT_FALSE(dark.shown());
    ASSERT_TRUE(steady.shown());
  }
}

TEST(Lamps, BeforeTheLevelStartsAFlickerIsCutOffAtOnce) {
  LampStage s(2, 30);
  s.level.global(global_value::level_started) = 0;
  s.pass();
  EXPECT_EQ(s.v(s.lamp, L::lit), 0);
  EXPECT_EQ(s.v(s.lamp, L::flicker), 0);
}

TEST(Lamps, WithNoDarkTimeALampGoesDarkAndLitInOnePassAndStaysLit) {
  // The clock reaches 2 in the next pass, which meets both the lit time and the whole cycle of 2 +
  // 0.
  LampStage s(2, 0);
  s.pass();
  EXPECT_EQ(s.v(s.lamp, L::lit), 1);
  EXPECT_GT(s.v(s.lamp, L::flicker), 0);
}

}  // namespace
